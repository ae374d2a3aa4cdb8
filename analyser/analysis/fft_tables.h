#pragma once
// The tables of the transform for one block size: the bit-reversal
// permutation and every stage's twiddle factors.
#include <cstdint>

constexpr unsigned maxFftPoints = 16384;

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

// The tables for n points (a power of two, 2 to maxFftPoints), rebuilt only
// when n differs from the last call.
const FftTables& fftTables(unsigned n);
// The bit reversal done by the listed exchanges, real with real and
// imaginary with imaginary.
void swapListedPairs(float* re, float* im, const FftTables& t);
