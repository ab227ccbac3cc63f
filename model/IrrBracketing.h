#pragma once

#include <optional>
#include <span>
#include <vector>

namespace glimmox {

// The second way to an internal rate of return, for when Newton's iteration from 10 % gives
// up although a rate may exist. Shared by the engine's solver and the compact calculator.
//
// The net present value Σ cᵢ ÷ (1 + r)^i is sampled on a grid of rates 0.001 apart over
// the open range (−0.99, 10); every sign change between two neighbouring points brackets a
// root. Of those roots the one closest to 10 % is taken, refined by bisection until
// |NPV| < 0.0001 or the bracket cannot be split any further in double precision.
//
// Returns the rate as a plain fraction (0.1 means 10 %), or nothing when the net present
// value changes sign nowhere on the grid. The flows are expected to be finite.
std::optional<double> bracketedIrr(std::span<const double> cashFlows);

// Every root the same grid brackets, each refined as bracketedIrr refines its one, in
// ascending order; fractions. Empty when the net present value changes sign nowhere on the
// grid. Two roots closer together than a grid step may go unseen, as may a root where the
// net present value touches 0 without changing sign.
std::vector<double> bracketedIrrs(std::span<const double> cashFlows);

} // namespace glimmox
