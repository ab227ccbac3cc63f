/*
 * Gives namespace std a result type that holds either a value or an error, defined only when the
 * feature macro from <version> is absent. A failure is wrapped in unexpected, and the converting
 * constructors of expected unpack it into the error slot; a plain value goes into the value slot.
 * Callers test has_value() before reading, or call value(), which throws bad_expected_access with
 * a copy of the error. and_then and transform run a callback on success and otherwise pass the
 * error on.
 */
#pragma once

// std::expected for the fuzzing build only. The fuzzers need clang's libFuzzer, and the clang
// that Debian 12 ships (14) cannot use libstdc++ 12's <expected>, which requires newer concepts
// support. This header is force-included by fuzz/CMakeLists.txt when, and only when, the
// standard library does not provide std::expected; every normal build uses the real one.

#include <version>

#if !defined(__cpp_lib_expected)

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace std {

// Marks an error as such, so that expected can tell it from a value even when T and E are the same
// type.
template <class E> class unexpected
{
public:
    constexpr explicit unexpected(E error)
        : m_error(std::move(error))
    {
    }
    constexpr const E& error() const& noexcept { return m_error; }
    constexpr E& error() & noexcept { return m_error; }
    constexpr E&& error() && noexcept { return std::move(m_error); }

private:
    E m_error;
};

// The argument is taken by value, so a string literal gives unexpected<const char*>.
template <class E> unexpected(E) -> unexpected<E>;

template <class E> class bad_expected_access : public exception
{
public:
    explicit bad_expected_access(E error)
        : m_error(std::move(error))
    {
    }
    const char* what() const noexcept override { return "bad expected access"; }
    const E& error() const& noexcept { return m_error; }

private:
    E m_error;
};

// The explicit default constructor keeps a bare {} from turning into this tag by accident.
struct unexpect_t
{
    explicit unexpect_t() = default;
};
inline constexpr unexpect_t unexpect{};

template <class T, class E> class expected
{
public:
    using value_type = T;
    using error_type = E;
    using unexpected_type = unexpected<E>;

    constexpr expected() requires is_default_constructible_v<T> : m_storage(in_place_index<0>) {}
    // The constraints keep this template from taking over copies of a non-const expected or
    // in_place construction. The default U = T lets a braced list build the value.
    template <class U = T>
    requires(!is_same_v<remove_cvref_t<U>, expected> && !is_same_v<remove_cvref_t<U>, in_place_t> &&
             is_constructible_v<T, U>) constexpr expected(U&& value)
        : m_storage(in_place_index<0>, std::forward<U>(value))
    {
    }
    // G may differ from E: an unexpected<const char*> can fill an expected whose error is a
    // std::string.
    template <class G>
    constexpr expected(const unexpected<G>& error)
        : m_storage(in_place_index<1>, error.error())
    {
    }
    template <class G>
    constexpr expected(unexpected<G>&& error)
        : m_storage(in_place_index<1>, std::move(error).error())
    {
    }
    template <class... Args>
    constexpr explicit expected(in_place_t, Args&&... args)
        : m_storage(in_place_index<0>, std::forward<Args>(args)...)
    {
    }
    template <class... Args>
    constexpr explicit expected(unexpect_t, Args&&... args)
        : m_storage(in_place_index<1>, std::forward<Args>(args)...)
    {
    }

    constexpr bool has_value() const noexcept { return m_storage.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    // std::get checks the index, so dereferencing an expected that holds an error throws
    // bad_variant_access, not bad_expected_access.
    constexpr T& operator*() & { return std::get<0>(m_storage); }
    constexpr const T& operator*() const& { return std::get<0>(m_storage); }
    constexpr T&& operator*() && { return std::get<0>(std::move(m_storage)); }
    constexpr T* operator->() { return &std::get<0>(m_storage); }
    constexpr const T* operator->() const { return &std::get<0>(m_storage); }

    constexpr T& value() &
    {
        check();
        return **this;
    }
    constexpr const T& value() const&
    {
        check();
        return **this;
    }
    constexpr T&& value() &&
    {
        check();
        return std::move(**this);
    }
    template <class U> constexpr T value_or(U&& fallback) const&
    {
        return has_value() ? **this : static_cast<T>(std::forward<U>(fallback));
    }

    constexpr E& error() & { return std::get<1>(m_storage); }
    constexpr const E& error() const& { return std::get<1>(m_storage); }
    constexpr E&& error() && { return std::get<1>(std::move(m_storage)); }

    // The callback must itself return an expected that can be built from unexpect and this error
    // type. On an error it is not called, and the error is copied into its result type.
    template <class F> constexpr auto and_then(F&& f) const&
    {
        using R = remove_cvref_t<invoke_result_t<F, const T&>>;
        return has_value() ? std::invoke(std::forward<F>(f), **this) : R(unexpect, error());
    }
    // Wraps the callback's plain result: a held 4 and a doubling callback give an expected holding
    // 8, while an error is copied through and the callback is skipped.
    template <class F> constexpr auto transform(F&& f) const&
    {
        using U = remove_cv_t<invoke_result_t<F, const T&>>;
        // A void result cannot be stored as a value, so the callback runs for its effect and
        // success becomes an empty expected<void, E>.
        if constexpr (is_void_v<U>) {
            if (has_value()) {
                std::invoke(std::forward<F>(f), **this);
                return expected<void, E>();
            }
            return expected<void, E>(unexpect, error());
        } else {
            return has_value() ? expected<U, E>(std::invoke(std::forward<F>(f), **this))
                               : expected<U, E>(unexpect, error());
        }
    }

private:
    constexpr void check() const
    {
        if (!has_value()) {
            throw bad_expected_access<E>(error());
        }
    }

    // Index 0 is the value and index 1 the error. Access goes by index, not by type, so T and E
    // may be the same.
    variant<T, E> m_storage;
};

// A variant cannot hold void, so this specialization stores only the error; its absence means
// success, which is also the default state.
template <class E> class expected<void, E>
{
public:
    using value_type = void;
    using error_type = E;
    using unexpected_type = unexpected<E>;

    constexpr expected() noexcept = default;
    template <class G>
    constexpr expected(const unexpected<G>& error)
        : m_error(in_place, error.error())
    {
    }
    template <class G>
    constexpr expected(unexpected<G>&& error)
        : m_error(in_place, std::move(error).error())
    {
    }
    template <class... Args>
    constexpr explicit expected(unexpect_t, Args&&... args)
        : m_error(in_place, std::forward<Args>(args)...)
    {
    }

    constexpr bool has_value() const noexcept { return !m_error.has_value(); }
    constexpr explicit operator bool() const noexcept { return has_value(); }
    constexpr void operator*() const noexcept {}
    constexpr void value() const
    {
        if (m_error) {
            throw bad_expected_access<E>(*m_error);
        }
    }
    // Call only when has_value() is false: dereferencing the empty optional is undefined.
    constexpr E& error() & { return *m_error; }
    constexpr const E& error() const& { return *m_error; }
    constexpr E&& error() && { return std::move(*m_error); }

private:
    optional<E> m_error;
};

} // namespace std

#endif
