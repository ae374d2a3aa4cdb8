/*
 * Computes an unscaled forward transform in place. The first loop puts the elements into
 * bit-reversed order, then each stage joins pairs of half-length transforms. n must be a power of
 * two.
 */
#include "tests/support/analysis/fft_reference.h"

#include <cmath>
#include <utility>

void referenceFft(float* re, float* im, unsigned n) {
  // Position p is element p - 1.
  auto x = [re](unsigned p) -> float& { return re[p - 1]; };
  auto y = [im](unsigned p) -> float& { return im[p - 1]; };
  unsigned j = 1;
  for (unsigned i = 1; i <= n - 1; ++i) {
    // Swapping only when i is below j exchanges each pair once; a second swap would undo it.
    if (i < j) {
      std::swap(x(i), x(j));
      std::swap(y(i), y(j));
    }
    // Adds one to j - 1 with the bits mirrored: for n = 8, j runs 1, 5, 3, 7.
    unsigned k = n / 2;
    while (k < j) {
      j = j - k;
      k = k / 2;
    }
    j = j + k;
  }
  unsigned stages = 0;
  while ((1u << stages) < n) ++stages;
  for (unsigned l = 1; l <= stages; ++l) {
    const unsigned le = 1u << l;
    const unsigned le2 = le / 2;
    // The factor is carried in double by repeated multiplication, so the order of these operations
    // decides the last bits.
    double ur = 1.0;
    double ui = 0.0;
    const double wr = std::cos(6.283185307179586 / le);
    const double wi = -std::sin(6.283185307179586 / le);
    for (unsigned jj = 1; jj <= le2; ++jj) {
      for (unsigned i = jj; i <= n; i += le) {
        const unsigned ip = i + le2;
        const double tr = x(ip) * ur - y(ip) * ui;
        const double ti = x(ip) * ui + y(ip) * ur;
        x(ip) = x(i) - tr;
        y(ip) = y(i) - ti;
        x(i) = x(i) + tr;
        y(i) = y(i) + ti;
      }
      const double nextRe = ur * wr - ui * wi;
      ui = ur * wi + ui * wr;
      ur = nextRe;
    }
  }
}
