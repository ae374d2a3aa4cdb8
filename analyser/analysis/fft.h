#pragma once
// The in-place radix-2 forward transform of two float arrays, with its
// tables made once per size into a plan the caller holds.
#include <cstdint>
#include <memory>

constexpr unsigned maxFftPoints = 16384;

// What the plain transform and the one in lanes share.

// The tables of the transform for one size: the bit-reversal permutation and
// every stage's twiddle factors.
struct FftTables {
  unsigned points = 0;
  unsigned swapCount = 0;
  // Exchange s swaps elements swapFrom[s] and swapTo[s], in the order the
  // counter form of the bit reversal finds them.
  std::uint16_t swapFrom[maxFftPoints / 2];
  std::uint16_t swapTo[maxFftPoints / 2];
  // For n >= 64: the permutation seen as tiles of 8 x 8 (index bits: 3 high,
  // the middle, 3 low). Pair p is tile tileFrom[p] and its mirror
  // tileTo[p] >= tileFrom[p]; a tile that is its own mirror is listed once.
  unsigned tilePairCount = 0;
  std::uint16_t tileFrom[maxFftPoints / 64];
  std::uint16_t tileTo[maxFftPoints / 64];
  // The stage of half-span h (1, 2, 4, ... N/2) keeps its h factors from
  // index h on, in the order the stage uses them (index 0 is unused), so
  // that every stage from h = 4 on starts on a 32-byte boundary.
  alignas(64) double twiddleRe[maxFftPoints];
  alignas(64) double twiddleIm[maxFftPoints];
};

// The transform of one size n (a power of two from 2 to maxFftPoints):
// unnormalised, kernel e^(-j 2 pi n k / N), lines in natural order.
class FftPlan {
 public:
  // Makes the tables of n points; throws std::invalid_argument naming n
  // for any other size.
  explicit FftPlan(unsigned n);

  unsigned points() const { return tables_->points; }
  // Transforms the points of re/im in place, in lanes where the processor
  // has them.
  void transform(float* re, float* im) const;
  // The same for real points, as the window leaves them: re finite, im +0
  // everywhere. The same results bit for bit; in the lanes, the first
  // stages' imaginary parts, which stay +0, are neither read nor computed.
  void transformReal(float* re, float* im) const;
  // The same transform one butterfly at a time, as it runs on a processor
  // without the lanes (and for fewer than 64 points); same results bit for
  // bit.
  void transformWithoutLanes(float* re, float* im) const;
  // The same transform in the AVX2 lanes alone, as it runs on a processor
  // without the wider ones; same results bit for bit. One butterfly at a
  // time where the processor has no lanes at all.
  void transformInNarrowLanes(float* re, float* im) const;

 private:
  std::unique_ptr<FftTables> tables_;
};

// The transform four butterflies at a time in double lanes (AVX2), and the
// stages from half-span 8 on eight at a time where wide (AVX-512F), with the
// same results bit for bit as the plain radix-2 loop: n points (a power of
// two, 64 to maxFftPoints) in place, with the tables of n. real: the points
// are real (FftPlan::transformReal).
void fftInLanes(float* re, float* im, unsigned n, const FftTables& tables, bool wide, bool real);
// Whether the processor has the wider lanes (asked once; only where the
// AVX2 lanes are built).
bool wideLanesAvailable();
