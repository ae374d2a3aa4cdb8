#include "analyser/analysis/window_scale.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "analyser/analysis/fft.h"
#include "analyser/analysis/vector_lanes.h"
#include "analyser/analysis/window_lanes.h"

namespace {

constexpr double twoPi = 6.283185307179586;

// The weights of a window over a block of 2^k samples, made by windowWeight
// when the first such block comes, so every block uses the very values the
// formula gives sample by sample; they depend on the window and the size
// alone and never change afterwards.
template <WindowType window, unsigned k>
const double* weightsOfSize() {
  static const auto weights = [] {
    std::array<double, (1u << k)> w;
    for (unsigned i = 0; i < w.size(); ++i) w[i] = windowWeight(window, i, w.size());
    return w;
  }();
  return weights.data();
}

template <WindowType window, unsigned... k>
constexpr auto weightsOfWindow(std::integer_sequence<unsigned, k...>) {
  return std::array<const double* (*)(), sizeof...(k)>{weightsOfSize<window, k>...};
}

constexpr auto sizes = std::make_integer_sequence<unsigned, std::bit_width(maxFftPoints)>();
// Row w, slot k: the weights of window w over 2^k samples.
constexpr std::array weightTables = {
    weightsOfWindow<WindowType::uniform>(sizes), weightsOfWindow<WindowType::hanning>(sizes),
    weightsOfWindow<WindowType::hamming>(sizes), weightsOfWindow<WindowType::blackman>(sizes)};

// The weights of the window over n samples (n at most maxFftPoints), or
// none where n is no power of two and each weight is computed as it is
// used. A window none of the four weighs as windowWeight weighs it: 1.
const double* windowWeights(WindowType window, unsigned n) {
  if (!std::has_single_bit(n)) return nullptr;
  const auto row = static_cast<std::size_t>(window);
  return weightTables[row < weightTables.size() ? row : 0][std::countr_zero(n)]();
}

// The two sample formats of the buffer: half their positive full scale, how a
// sample is read and how the mean is stored back into sample 0.
struct SixteenBitSamples {
  static constexpr double halfFullScale = 16384.0;
  static constexpr bool sixteenBit = true;
  static int at(const std::uint8_t* samples, unsigned i) {
    std::int16_t s;
    std::memcpy(&s, samples + 2 * i, sizeof s);
    return s;
  }
  static void storeMean(std::uint8_t* samples, double mean) {
    const auto s = static_cast<std::int16_t>(mean);
    std::memcpy(samples, &s, sizeof s);
  }
};

struct EightBitSamples {
  static constexpr double halfFullScale = 64.0;
  static constexpr bool sixteenBit = false;
  static int at(const std::uint8_t* samples, unsigned i) { return samples[i]; }
  static void storeMean(std::uint8_t* samples, double mean) {
    samples[0] = static_cast<std::uint8_t>(static_cast<int>(mean));
  }
};

// Block sizes that are a power of two (8 and up) go through the lanes.
bool useLanes(unsigned n) {
  return vectorLanesAvailable() && n >= 8 && (n & (n - 1)) == 0;
}

template <typename Format>
double blockMean(const std::uint8_t* samples, unsigned n, bool lanes) {
  // Integer sums stay exact in a double for any block of 16-bit samples.
  if constexpr (vectorLanesBuilt) {
    if (lanes) return static_cast<double>(sampleSumInLanes(samples, n, Format::sixteenBit)) / n;
  }
  long long sum = 0;
  for (unsigned i = 0; i < n; ++i) sum += Format::at(samples, i);
  return static_cast<double>(sum) / n;
}

// For a block size that is a power of two the scale (N times half the full
// scale) is one too, and multiplying by its reciprocal rounds exactly as
// dividing by it.
template <typename Format>
void prepareBlock(std::uint8_t* samples, unsigned n, WindowType window, float* re, float* im) {
  const double* weights = windowWeights(window, n);
  const bool lanes = useLanes(n);
  const double mean = blockMean<Format>(samples, n, lanes);
  Format::storeMean(samples, mean);
  const double scale = n * Format::halfFullScale;
  if constexpr (vectorLanesBuilt) {
    if (lanes) {
      scaleInLanes(samples, n, Format::sixteenBit, mean, weights, 1.0 / scale, re, im);
      return;
    }
  }
  for (unsigned i = 0; i < n; ++i) {
    const double weight = weights != nullptr ? weights[i] : windowWeight(window, i, n);
    im[i] = 0.0f;
    re[i] = static_cast<float>((Format::at(samples, i) - mean) * weight / scale);
  }
}

}  // namespace

double windowWeight(WindowType window, unsigned i, unsigned n) {
  const double x = i * twoPi / n;
  switch (window) {
    case WindowType::hanning:
      return 1.633 * (0.5 - 0.5 * std::cos(x));
    case WindowType::hamming:
      return 1.586 * (0.54 - 0.46 * std::cos(x));
    case WindowType::blackman:
      return 1.969 * (0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                      0.01168 * std::cos(3 * x));
    default:
      return 1.0;
  }
}

void windowAndScale(std::uint8_t* samples, SampleFormat format, WindowType window, unsigned n,
                    float* re, float* im) {
  if (n == 0 || n > maxFftPoints) return;
  if (format == SampleFormat::signed16) {
    prepareBlock<SixteenBitSamples>(samples, n, window, re, im);
  } else {
    prepareBlock<EightBitSamples>(samples, n, window, re, im);
  }
}
