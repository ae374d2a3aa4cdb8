/*
 * Builds the bit-reversal exchanges and twiddle factors for one transform size and keeps them in a
 * single static set. fftTables rebuilds that set when the size changes, and swapListedPairs
 * applies its exchanges to the data. A reference from an earlier call therefore shows the new
 * size's tables after a rebuild.
 */
#include "analyser/analysis/fft_tables.h"

#include <cmath>

namespace {

constexpr double twoPi = 6.283185307179586;

FftTables tables;

// The exchanges i < j of the permutation, in the counter form's order.
void findSwaps(unsigned n) {
  static std::uint16_t reversed[maxFftPoints];
  bitReversedOrder(n, reversed);
  unsigned count = 0;
  for (unsigned i = 0; i < n; ++i) {
    // The strict comparison lists each exchange once and skips fixed points: n = 8 gives (1, 4)
    // and (3, 6).
    if (i < reversed[i]) {
      tables.swapFrom[count] = static_cast<std::uint16_t>(i);
      tables.swapTo[count] = reversed[i];
      ++count;
    }
  }
  tables.swapCount = count;
}

void findTiles(unsigned n) {
  // Six index bits go to a tile's rows and columns; n / 64 counts the values of the rest.
  tables.middleCount = n >= 64 ? n / 64 : 0;
  if (tables.middleCount > 0) bitReversedOrder(tables.middleCount, tables.middleReversed);
}

// One cosine and one sine per stage; every other factor by rotation.
void buildTwiddles(unsigned n) {
  for (unsigned h = 1; h < n; h *= 2) {
    const unsigned le = 2 * h;
    const double wr = std::cos(twoPi / le);
    const double wi = -std::sin(twoPi / le);
    double ur = 1.0;
    double ui = 0.0;
    for (unsigned j = 0; j < h; ++j) {
      tables.twiddleRe[h + j] = ur;
      tables.twiddleIm[h + j] = ui;
      // Held back because ui still needs the old ur.
      const double nextRe = ur * wr - ui * wi;
      ui = ur * wi + ui * wr;
      ur = nextRe;
    }
  }
}

}  // namespace

void bitReversedOrder(unsigned n, std::uint16_t* reversed) {
  // 1-based counter: at step i, j - 1 is the mirror of i - 1.
  unsigned j = 1;
  for (unsigned i = 1; i <= n; ++i) {
    reversed[i - 1] = static_cast<std::uint16_t>(j - 1);
    unsigned k = n / 2;
    // Adds one from the top bit down, carrying towards lower bits: for n = 8, j = 5 drops to 1,
    // then k = 2 makes it 3, so mirror 4 is followed by 2.
    while (k >= 1 && k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

const FftTables& fftTables(unsigned n) {
  if (tables.points != n) {
    findSwaps(n);
    findTiles(n);
    buildTwiddles(n);
    tables.points = n;
  }
  return tables;
}

void swapListedPairs(float* re, float* im, const FftTables& t) {
  for (unsigned s = 0; s < t.swapCount; ++s) {
    const unsigned a = t.swapFrom[s];
    const unsigned b = t.swapTo[s];
    const float r = re[a];
    re[a] = re[b];
    re[b] = r;
    const float m = im[a];
    im[a] = im[b];
    im[b] = m;
  }
}
