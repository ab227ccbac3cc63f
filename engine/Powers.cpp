#include "Powers.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace glimmox::detail {

namespace {

struct Entry
{
    // The base's bits inverted: the zeros of a fresh table stand for a NaN base, which is
    // never looked up, so no entry needs a flag of its own.
    std::uint64_t invertedBase;
    std::uint64_t exponent;
    double value;
};

constexpr int indexBits = 11;

// 48 KiB per thread; zero-initialised, so it needs no constructor and no guard.
thread_local std::array<Entry, std::size_t{1} << indexBits> memory;

std::size_t indexOf(std::uint64_t base, std::uint64_t exponent)
{
    std::uint64_t hash = base * 0x9E3779B97F4A7C15ULL + exponent;
    hash ^= hash >> 32;
    hash *= 0xD6E8FEB86659FD93ULL;
    return static_cast<std::size_t>(hash >> (64 - indexBits));
}

} // namespace

double power(double base, double exponent)
{
    return std::pow(base, exponent);
}

double rememberedPower(double base, double exponent)
{
    if (std::isnan(base) || std::isnan(exponent)) {
        return std::pow(base, exponent);
    }
    const auto baseBits = std::bit_cast<std::uint64_t>(base);
    const auto exponentBits = std::bit_cast<std::uint64_t>(exponent);
    Entry& entry = memory[indexOf(baseBits, exponentBits)];
    if (entry.invertedBase != ~baseBits || entry.exponent != exponentBits) {
        entry = {~baseBits, exponentBits, std::pow(base, exponent)};
    }
    return entry.value;
}

} // namespace glimmox::detail
