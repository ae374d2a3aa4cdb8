#pragma once
// The card's analog-to-digital converter: a fraction of full scale (1.0 =
// full scale) to a sample, rounded half away from zero and clipped. 16-bit
// signed full scale is 32768 counts (clipped to -32768..32767), 8-bit
// unsigned 128 counts about 128 (clipped to 0..255).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Inline and without branches: the card converts every sample of a
// recording through it.
inline std::uint16_t convertSample(double fraction, bool sixteenBit, bool isSigned) {
  const double fullScale = sixteenBit ? 32768.0 : 128.0;
  // Not a number is no level at all: silence (the clipping cannot catch it).
  const double counts = std::isnan(fraction) ? 0.0 : fraction * fullScale;
  // Half away from zero: adding the largest double below one half with the
  // sign of counts and truncating rounds exactly as std::round does; the
  // clipping before the truncation gives the same ends as after it.
  const double clipped =
      std::clamp(counts + std::copysign(0.49999999999999994, counts), -fullScale, fullScale - 1);
  auto value = static_cast<std::int32_t>(clipped);
  if (!isSigned) value += static_cast<std::int32_t>(fullScale);
  return static_cast<std::uint16_t>(value & (sixteenBit ? 0xFFFF : 0xFF));
}

// The 16-bit signed path's run of samples from volts[i] * gain + offset, as
// convertSample(volts[i] * gain + offset, true, true) each: two at a time
// where the processor has SSE2, with the same operations (an ordered
// compare for the not-a-number test, the sign of counts for the half, the
// ends by maximum and minimum, truncation), and one at a time after them.
inline void convertSigned16(const double* volts, double gain, double offset, std::size_t n,
                            std::uint16_t* samples) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128d scale = _mm_set1_pd(32768.0), lowest = _mm_set1_pd(-32768.0),
                highest = _mm_set1_pd(32767.0), half = _mm_set1_pd(0.49999999999999994),
                sign = _mm_set1_pd(-0.0), g = _mm_set1_pd(gain), o = _mm_set1_pd(offset);
  for (; i + 2 <= n; i += 2) {
    const __m128d fraction = _mm_add_pd(_mm_mul_pd(_mm_loadu_pd(volts + i), g), o);
    const __m128d counts =
        _mm_and_pd(_mm_cmpord_pd(fraction, fraction), _mm_mul_pd(fraction, scale));
    const __m128d rounded = _mm_add_pd(counts, _mm_or_pd(_mm_and_pd(counts, sign), half));
    const __m128i value = _mm_cvttpd_epi32(_mm_min_pd(_mm_max_pd(rounded, lowest), highest));
    const int both = _mm_cvtsi128_si32(_mm_packs_epi32(value, value));
    samples[i] = static_cast<std::uint16_t>(both);
    samples[i + 1] = static_cast<std::uint16_t>(static_cast<unsigned>(both) >> 16);
  }
#endif
  for (; i < n; ++i) samples[i] = convertSample(volts[i] * gain + offset, true, true);
}
