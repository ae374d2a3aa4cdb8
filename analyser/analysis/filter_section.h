#pragma once
// One second-order section of a digital filter, run in transposed direct
// form II: y = b0 x + s1; s1 = b1 x - a1 y + s2; s2 = b2 x - a2 y.
struct FilterSection {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double s1 = 0, s2 = 0;

  double step(double x) {
    const double y = b0 * x + s1;
    s1 = b1 * x - a1 * y + s2;
    s2 = b2 * x - a2 * y;
    return y;
  }
  void clear() { s1 = s2 = 0; }
  // |H| at the normalised angular frequency w (radians per sample).
  double gainAt(double w) const;
};
