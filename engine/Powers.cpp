#include "engine/Powers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace glimmox::detail {

namespace {

// Bases are kept with their bits inverted: the zeros of a fresh table stand for a NaN base,
// which is never looked up, so no entry needs a flag of its own.

// One power of one base.
struct Entry
{
    std::uint64_t invertedBase;
    std::uint64_t exponent;
    double value;
};

// The powers 0 … known − 1 of one base.
constexpr std::size_t rowLength = 52;
struct Row
{
    std::uint64_t invertedBase;
    std::size_t known;
    std::array<double, rowLength> values;
};

constexpr int entryIndexBits = 11;
constexpr int rowIndexBits = 6;

// 48 KiB and 27 KiB per thread; zero-initialised, so they need no constructor and no guard.
thread_local std::array<Entry, std::size_t{1} << entryIndexBits> entries;
thread_local std::array<Row, std::size_t{1} << rowIndexBits> rows;

std::size_t indexOf(std::uint64_t bits, int indexBits)
{
    bits ^= bits >> 32;
    bits *= 0xD6E8FEB86659FD93ULL;
    return static_cast<std::size_t>(bits >> (64 - indexBits));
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
    Entry& entry =
        entries[indexOf(baseBits * 0x9E3779B97F4A7C15ULL + exponentBits, entryIndexBits)];
    if (entry.invertedBase != ~baseBits || entry.exponent != exponentBits) {
        entry = {~baseBits, exponentBits, std::pow(base, exponent)};
    }
    return entry.value;
}

void rememberedPowers(double base, std::span<double> powers)
{
    std::size_t k = 0;
    if (!std::isnan(base)) {
        const auto baseBits = std::bit_cast<std::uint64_t>(base);
        Row& row = rows[indexOf(baseBits, rowIndexBits)];
        if (row.invertedBase != ~baseBits) {
            row.invertedBase = ~baseBits;
            row.known = 0;
        }
        const std::size_t kept = std::min(powers.size(), rowLength);
        for (; row.known < kept; ++row.known) {
            row.values[row.known] = std::pow(base, static_cast<double>(row.known));
        }
        std::copy_n(row.values.begin(), kept, powers.begin());
        k = kept;
    }
    for (; k < powers.size(); ++k) {
        powers[k] = std::pow(base, static_cast<double>(k));
    }
}

} // namespace glimmox::detail
