#pragma once

#include <cstddef>
#include <QHashFunctions>

namespace glimmox {

// The hash of a number as the deal's records compare numbers: +0.0 and -0.0 are equal, so they
// hash alike; a NaN equals nothing, so any hash will do.
inline std::size_t hashDouble(double value, std::size_t seed) noexcept
{
    return ::qHash(value == 0.0 ? 0.0 : value, seed);
}

} // namespace glimmox
