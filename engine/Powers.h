#pragma once

// The engine's powers. Every power of the engine is std::pow of the same arguments as ever,
// computed at run time: a compiler may evaluate a power of constants, or of a constant
// exponent such as 2, in its own way, whose last bit can differ from the library's, and the
// results of a deal must not change with the code around its calculation.
namespace glimmox::detail {

// std::pow(base, exponent), called out of line so that no caller's constants reach it.
double power(double base, double exponent);

// power(base, exponent), remembered: the engine raises the same few bases (the solver's
// starting rate, the default discount and expense growth rates, common growth and loan rates)
// to the same whole exponents deal after deal. A remembered power is the very value std::pow
// returned for these arguments, so a result is the same to the last bit whether its powers
// were remembered or not. Each thread has its own memory of fixed size (a direct-mapped
// table: a new power replaces the one in its place).
double rememberedPower(double base, double exponent);

} // namespace glimmox::detail
