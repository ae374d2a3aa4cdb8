// The magnitude fit on squared magnitudes it can meet exactly: those of
// known stable filters of the fit's order. The fitted sections must give the
// same magnitude over the whole fitted range and be stable themselves.
#include "analyser/analysis/magnitude_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

double gainOf(const std::vector<FilterSection>& sections, double w) {
  double g = 1.0;
  for (const FilterSection& s : sections) g *= s.gainAt(w);
  return g;
}

TEST(MagnitudeFit, MeetsTheMagnitudeOfAFilterOfItsOrder) {
  const struct {
    const char* name;
    std::vector<FilterSection> filter;  // minimum phase, stable
  } cases[] = {
      // A resonance and a shelf: poles and zeros complex and real.
      {"resonance", {{0.8, -0.5, 0.3, -1.2, 0.6}, {1.0, -0.4, 0.0, -0.7, 0.0}}},
      // A gentle lift towards the top, all roots real.
      {"lift", {{1.3, -0.9, 0.1, -0.2, 0.01}, {0.5, 0.2, 0.0, 0.3, 0.0}}},
  };
  const double topW = 0.9 * std::numbers::pi;
  for (const auto& c : cases) {
    const auto squared = [&c](double w) {
      const double g = gainOf(c.filter, w);
      return g * g;
    };
    const std::vector<FilterSection> fitted = fitSquaredMagnitude(squared, topW);
    ASSERT_EQ(fitted.size(), 2u) << c.name;
    for (int k = 1; k < 100; ++k) {
      const double w = topW * k / 100;
      EXPECT_NEAR(20 * std::log10(gainOf(fitted, w) / gainOf(c.filter, w)), 0.0, 0.01)
          << c.name << " at w " << w;
    }
    // Stable: the impulse response dies away.
    std::vector<FilterSection> run = fitted;
    double x = 1.0, tail = 0.0;
    for (int n = 0; n < 1200; ++n, x = 0.0) {
      double y = x;
      for (FilterSection& s : run) y = s.step(y);
      if (n >= 1000) tail += std::fabs(y);
    }
    EXPECT_TRUE(tail < 1e-9) << c.name << ": " << tail;
  }
}

}  // namespace
