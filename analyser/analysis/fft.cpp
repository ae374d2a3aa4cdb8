#include "analyser/analysis/fft.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "analyser/analysis/vector_lanes.h"

// The plan's tables and the plain radix-2 loop, and the choice between that
// loop and the lanes (fft_lanes.cpp).

namespace {

constexpr double twoPi = 6.283185307179586;

// The bit-reversed position of each of the n positions, by the counter form.
void bitReversedOrder(unsigned n, std::uint16_t* reversed) {
  // 1-based counter: at step i, j - 1 is the mirror of i - 1.
  unsigned j = 1;
  for (unsigned i = 1; i <= n; ++i) {
    reversed[i - 1] = static_cast<std::uint16_t>(j - 1);
    unsigned k = n / 2;
    while (k >= 1 && k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

// The pairs i < j (with i == j as well when fixed points are asked for) of the
// bit reversal of n positions, in the counter form's order; returns their
// number.
unsigned listPairs(unsigned n, bool withFixedPoints, std::uint16_t* from, std::uint16_t* to) {
  std::vector<std::uint16_t> reversed(n);
  bitReversedOrder(n, reversed.data());
  unsigned count = 0;
  for (unsigned i = 0; i < n; ++i) {
    if (i < reversed[i] || (withFixedPoints && i == reversed[i])) {
      from[count] = static_cast<std::uint16_t>(i);
      to[count] = reversed[i];
      ++count;
    }
  }
  return count;
}

void findSwaps(unsigned n, FftTables& tables) {
  tables.swapCount = listPairs(n, false, tables.swapFrom, tables.swapTo);
}

void findTilePairs(unsigned n, FftTables& tables) {
  tables.tilePairCount = n >= 64 ? listPairs(n / 64, true, tables.tileFrom, tables.tileTo) : 0;
}

// One cosine and one sine per stage; every other factor by rotation.
void buildTwiddles(unsigned n, FftTables& tables) {
  for (unsigned h = 1; h < n; h *= 2) {
    const unsigned le = 2 * h;
    const double wr = std::cos(twoPi / le);
    const double wi = -std::sin(twoPi / le);
    double ur = 1.0;
    double ui = 0.0;
    for (unsigned j = 0; j < h; ++j) {
      tables.twiddleRe[h + j] = ur;
      tables.twiddleIm[h + j] = ui;
      const double nextRe = ur * wr - ui * wi;
      ui = ur * wi + ui * wr;
      ur = nextRe;
    }
  }
}

// The bit reversal done by the listed exchanges, real with real and
// imaginary with imaginary.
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

bool isTransformSize(unsigned n) {
  return n >= 2 && n <= maxFftPoints && (n & (n - 1)) == 0;
}

// The radix-2 stages one butterfly at a time, for processors without the
// lanes and for the smallest sizes.
void transformPlain(float* re, float* im, unsigned n, const FftTables& t) {
  swapListedPairs(re, im, t);
  for (unsigned h = 1; h < n; h *= 2) {
    const double* twRe = t.twiddleRe + h;
    const double* twIm = t.twiddleIm + h;
    for (unsigned g = 0; g < n; g += 2 * h) {
      for (unsigned j = 0; j < h; ++j) {
        const unsigned i = g + j;
        const unsigned ip = i + h;
        const double tr = re[ip] * twRe[j] - im[ip] * twIm[j];
        const double ti = re[ip] * twIm[j] + im[ip] * twRe[j];
        const double ar = re[i];
        const double ai = im[i];
        re[ip] = static_cast<float>(ar - tr);
        im[ip] = static_cast<float>(ai - ti);
        re[i] = static_cast<float>(ar + tr);
        im[i] = static_cast<float>(ai + ti);
      }
    }
  }
}

// Which lanes a transform may use: none, the AVX2 ones, or those and the
// wider ones where the processor has them.
enum class Lanes { none, narrow, widest };

void runTransform(float* re, float* im, const FftTables& t, Lanes lanes, bool real = false) {
  if constexpr (vectorLanesBuilt) {
    if (lanes != Lanes::none && vectorLanesAvailable() && t.points >= 64) {
      return fftInLanes(re, im, t.points, t, lanes == Lanes::widest && wideLanesAvailable(), real);
    }
  }
  transformPlain(re, im, t.points, t);
}

}  // namespace

FftPlan::FftPlan(unsigned n) {
  if (!isTransformSize(n)) {
    throw std::invalid_argument("no transform of " + std::to_string(n) +
                                " points: the sizes are the powers of two from 2 to " +
                                std::to_string(maxFftPoints));
  }
  tables_ = std::make_unique<FftTables>();
  findSwaps(n, *tables_);
  findTilePairs(n, *tables_);
  buildTwiddles(n, *tables_);
  tables_->points = n;
}

void FftPlan::transform(float* re, float* im) const {
  runTransform(re, im, *tables_, Lanes::widest);
}

void FftPlan::transformReal(float* re, float* im) const {
  runTransform(re, im, *tables_, Lanes::widest, true);
}

void FftPlan::transformWithoutLanes(float* re, float* im) const {
  runTransform(re, im, *tables_, Lanes::none);
}

void FftPlan::transformInNarrowLanes(float* re, float* im) const {
  runTransform(re, im, *tables_, Lanes::narrow);
}
