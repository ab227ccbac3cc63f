#pragma once

#include <span>

// The engine's powers. Every power of the engine is std::pow of the same arguments as ever,
// computed at run time: a compiler may evaluate a power of constants, or of a constant
// exponent such as 2, in its own way, whose last bit can differ from the library's, and the
// results of a deal must not change with the code around its calculation.
//
// The engine raises the same few bases (the solver's starting rate, the default discount and
// expense growth rates, common growth and loan rates) to the same exponents deal after deal,
// so the powers of recurring bases are remembered. A remembered power is the very value
// std::pow returned for these arguments: a result is the same to the last bit whether its
// powers were remembered or not. Each thread has its own memory of fixed size, direct-mapped
// (a new base or power replaces the one in its place).
namespace glimmox::detail {

// std::pow(base, exponent), called out of line so that no caller's constants reach it.
double power(double base, double exponent);

// power(base, exponent), remembered.
double rememberedPower(double base, double exponent);

// powers[k] = power(base, k) for k = 0 … powers.size() − 1, remembered (the first 52 of them:
// every exponent of a 50-year hold period).
void rememberedPowers(double base, std::span<double> powers);

} // namespace glimmox::detail
