#pragma once
// A minimum-phase digital filter whose magnitude follows a given one: the
// squared magnitude is fitted as a ratio of two cosine polynomials of the
// third degree by reweighted linear least squares, and both polynomials are
// split into their minimum-phase roots. The weighting filters use it to
// correct what the bilinear transform bends near the Nyquist frequency.
#include <functional>
#include <vector>

#include "analyser/analysis/filter_section.h"

// squaredGain(w) is the wanted |H|^2 at w radians per sample, fitted over
// 0 < w < topW. Returns the sections of the fitted filter (two: a
// second-order and a first-order one), its gain folded into the first.
std::vector<FilterSection> fitSquaredMagnitude(const std::function<double(double)>& squaredGain,
                                               double topW);
