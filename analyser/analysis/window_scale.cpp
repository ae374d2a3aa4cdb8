#include "analyser/analysis/window_scale.h"

#include <cmath>
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/fft_tables.h"
#include "analyser/analysis/vector_lanes.h"
#include "analyser/analysis/window_lanes.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

constexpr double twoPi = 6.283185307179586;

// The weights of the current block size and window, made by windowWeight
// whenever one of the two changes, so every block uses the very values the
// formula gives sample by sample.
struct WindowTable {
  unsigned points = 0;
  std::int16_t windowType = -1;
  double weight[maxFftPoints];
};

WindowTable window;

void prepareWindow(std::int16_t windowType, unsigned n) {
  if (window.points == n && window.windowType == windowType) return;
  for (unsigned i = 0; i < n; ++i) window.weight[i] = windowWeight(windowType, i, n);
  window.points = n;
  window.windowType = windowType;
}

// The two sample formats of the buffer: half their positive full scale, how a
// sample is read and how the mean is stored back into sample 0.
struct SixteenBitSamples {
  static constexpr double halfFullScale = 16384.0;
  static constexpr bool sixteenBit = true;
  static int at(unsigned i) {
    std::int16_t s;
    std::memcpy(&s, sampleBuffer + 2 * i, sizeof s);
    return s;
  }
  static void storeMean(double mean) {
    const auto s = static_cast<std::int16_t>(mean);
    std::memcpy(sampleBuffer, &s, sizeof s);
  }
};

struct EightBitSamples {
  static constexpr double halfFullScale = 64.0;
  static constexpr bool sixteenBit = false;
  static int at(unsigned i) { return sampleBuffer[i]; }
  static void storeMean(double mean) {
    sampleBuffer[0] = static_cast<std::uint8_t>(static_cast<int>(mean));
  }
};

// Block sizes that are a power of two (8 and up) go through the lanes.
bool useLanes(unsigned n) {
  return vectorLanesAvailable() && n >= 8 && (n & (n - 1)) == 0;
}

template <typename Format>
double blockMean(unsigned n, bool lanes) {
  // Integer sums stay exact in a double for any block of 16-bit samples.
  long long sum = 0;
  if (lanes) {
    sum = sampleSumInLanes(sampleBuffer, n, Format::sixteenBit);
  } else {
    for (unsigned i = 0; i < n; ++i) sum += Format::at(i);
  }
  return static_cast<double>(sum) / n;
}

// For a block size that is a power of two the scale (N times half the full
// scale) is one too, and multiplying by its reciprocal rounds exactly as
// dividing by it.
template <typename Format>
void prepareBlock(unsigned n) {
  const bool lanes = useLanes(n);
  const double mean = blockMean<Format>(n, lanes);
  Format::storeMean(mean);
  const double scale = n * Format::halfFullScale;
  if (lanes) {
    scaleInLanes(sampleBuffer, n, Format::sixteenBit, mean, window.weight, 1.0 / scale, fftRe,
                 fftIm);
    return;
  }
  for (unsigned i = 0; i < n; ++i) {
    fftIm[i] = 0.0f;
    fftRe[i] = static_cast<float>((Format::at(i) - mean) * window.weight[i] / scale);
  }
}

}  // namespace

double windowWeight(std::int16_t windowType, unsigned i, unsigned n) {
  const double x = i * twoPi / n;
  switch (windowType) {
    case 1:
      return 1.633 * (0.5 - 0.5 * std::cos(x));
    case 2:
      return 1.586 * (0.54 - 0.46 * std::cos(x));
    case 3:
      return 1.969 * (0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                      0.01168 * std::cos(3 * x));
    default:
      return 1.0;
  }
}

void windowAndScale(std::int16_t windowType) {
  const unsigned n = setup.blockSize;
  if (n == 0 || n > maxFftPoints) return;
  prepareWindow(windowType, n);
  if (cardCapabilities().sixteenBitPath) {
    prepareBlock<SixteenBitSamples>(n);
  } else {
    prepareBlock<EightBitSamples>(n);
  }
}
