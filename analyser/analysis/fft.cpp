#include "analyser/analysis/fft.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "analyser/shell/analyzer_setup.h"
#include "soundcard/sample_buffers.h"

// Every butterfly rounds exactly as the plain radix-2 loop does: the twiddle
// factors come from the same per-stage recurrence (kept in tables instead of
// being recomputed), the arithmetic is in doubles without fused multiply-add,
// and every stage stores its results back to floats. Only the order in which
// independent butterflies run differs, which cannot change a single bit.

// The lane helpers are always inlined, so no vector crosses a call boundary.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr int maxPoints = 16384;

// Tables for one block size, rebuilt only when the size changes. The stage
// with half-span le2 keeps its le2 twiddle factors from index le2 - 1 on.
struct FftTables {
  int points = 0;
  int swapCount = 0;
  std::uint16_t swapFrom[maxPoints / 2];
  std::uint16_t swapTo[maxPoints / 2];
  double twiddleRe[maxPoints];
  double twiddleIm[maxPoints];
};

FftTables tables;

bool isTransformSize(unsigned n) {
  return n >= 2 && n <= maxPoints && (n & (n - 1)) == 0;
}

// The exchanges of the bit-reversal permutation, in the order the counter
// form finds them.
void buildSwaps(unsigned n) {
  int count = 0;
  unsigned j = 1;
  for (unsigned i = 1; i < n; ++i) {
    if (i < j) {
      tables.swapFrom[count] = static_cast<std::uint16_t>(i - 1);
      tables.swapTo[count] = static_cast<std::uint16_t>(j - 1);
      ++count;
    }
    unsigned k = n / 2;
    while (k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
  tables.swapCount = count;
}

// One cosine and one sine per stage; every other factor by rotation.
void buildTwiddles(unsigned n) {
  for (unsigned le2 = 1; le2 < n; le2 *= 2) {
    const unsigned le = 2 * le2;
    const double wr = std::cos(twoPi / le);
    const double wi = -std::sin(twoPi / le);
    double ur = 1.0;
    double ui = 0.0;
    for (unsigned j = 0; j < le2; ++j) {
      tables.twiddleRe[le2 - 1 + j] = ur;
      tables.twiddleIm[le2 - 1 + j] = ui;
      const double nextRe = ur * wr - ui * wi;
      ui = ur * wi + ui * wr;
      ur = nextRe;
    }
  }
}

void prepareTables(unsigned n) {
  if (tables.points == static_cast<int>(n)) return;
  buildSwaps(n);
  buildTwiddles(n);
  tables.points = static_cast<int>(n);
}

void reorder(float* re, float* im) {
  for (int s = 0; s < tables.swapCount; ++s) {
    const unsigned a = tables.swapFrom[s];
    const unsigned b = tables.swapTo[s];
    const float r = re[a];
    re[a] = re[b];
    re[b] = r;
    const float m = im[a];
    im[a] = im[b];
    im[b] = m;
  }
}

[[gnu::always_inline]] inline void butterfly(float* re, float* im, unsigned i, unsigned ip,
                                             double ur, double ui) {
  const double br = re[ip];
  const double bi = im[ip];
  const double tr = br * ur - bi * ui;
  const double ti = br * ui + bi * ur;
  const double ar = re[i];
  const double ai = im[i];
  re[ip] = static_cast<float>(ar - tr);
  im[ip] = static_cast<float>(ai - ti);
  re[i] = static_cast<float>(ar + tr);
  im[i] = static_cast<float>(ai + ti);
}

// Four neighbouring butterflies of one group, in double lanes.
typedef double Doubles4 __attribute__((vector_size(32)));
typedef float Floats4 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Doubles4 loadWidened(const float* p) {
  Floats4 f;
  std::memcpy(&f, p, sizeof f);
  return __builtin_convertvector(f, Doubles4);
}

[[gnu::always_inline]] inline void storeNarrowed(float* p, Doubles4 d) {
  const Floats4 f = __builtin_convertvector(d, Floats4);
  std::memcpy(p, &f, sizeof f);
}

[[gnu::always_inline]] inline Doubles4 loadDoubles(const double* p) {
  Doubles4 d;
  std::memcpy(&d, p, sizeof d);
  return d;
}

[[gnu::always_inline]] inline void butterflies4(float* re, float* im, unsigned i, unsigned ip,
                                                const double* twRe, const double* twIm) {
  const Doubles4 ur = loadDoubles(twRe);
  const Doubles4 ui = loadDoubles(twIm);
  const Doubles4 br = loadWidened(re + ip);
  const Doubles4 bi = loadWidened(im + ip);
  const Doubles4 tr = br * ur - bi * ui;
  const Doubles4 ti = br * ui + bi * ur;
  const Doubles4 ar = loadWidened(re + i);
  const Doubles4 ai = loadWidened(im + i);
  storeNarrowed(re + ip, ar - tr);
  storeNarrowed(im + ip, ai - ti);
  storeNarrowed(re + i, ar + tr);
  storeNarrowed(im + i, ai + ti);
}

// The first two stages: spans 1 and 2, too short for the lanes.
[[gnu::always_inline]] inline void firstStages(float* re, float* im, unsigned n) {
  const double* twRe = tables.twiddleRe;
  const double* twIm = tables.twiddleIm;
  for (unsigned g = 0; g < n; g += 2) butterfly(re, im, g, g + 1, twRe[0], twIm[0]);
  if (n < 4) return;
  for (unsigned g = 0; g < n; g += 4) {
    butterfly(re, im, g, g + 2, twRe[1], twIm[1]);
    butterfly(re, im, g + 1, g + 3, twRe[2], twIm[2]);
  }
}

[[gnu::always_inline]] inline void laterStages(float* re, float* im, unsigned n) {
  for (unsigned le2 = 4; le2 < n; le2 *= 2) {
    const unsigned le = 2 * le2;
    const double* twRe = tables.twiddleRe + le2 - 1;
    const double* twIm = tables.twiddleIm + le2 - 1;
    for (unsigned g = 0; g < n; g += le) {
      for (unsigned j = 0; j < le2; j += 4)
        butterflies4(re, im, g + j, g + j + le2, twRe + j, twIm + j);
    }
  }
}

void transformPlain(float* re, float* im, unsigned n) {
  reorder(re, im);
  firstStages(re, im, n);
  laterStages(re, im, n);
}

[[gnu::target("avx2")]] void transformAvx2(float* re, float* im, unsigned n) {
  reorder(re, im);
  firstStages(re, im, n);
  laterStages(re, im, n);
}

using Transform = void (*)(float*, float*, unsigned);

Transform chooseTransform() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? transformAvx2 : transformPlain;
}

}  // namespace

void fft() {
  static const Transform transform = chooseTransform();
  const unsigned n = setup.blockSize;
  if (!isTransformSize(n)) return;
  prepareTables(n);
  transform(fftRe, fftIm, n);
}
