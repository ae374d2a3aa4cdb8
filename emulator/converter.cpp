#include "emulator/converter.h"

namespace {

constexpr std::size_t width = 8;
using Doubles = double __attribute__((vector_size(8 * width)));
using Bits = std::int64_t __attribute__((vector_size(8 * width)));
using Counts = std::int32_t __attribute__((vector_size(4 * width)));
using Samples = std::int16_t __attribute__((vector_size(2 * width)));

// With the lanes built, one version for processors with AVX-512, one with
// AVX2 and one for the others, chosen when the program starts.
#ifdef KOR_LANES
[[gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#endif
void convertInLanes(const double* volts, double gain, double offset, std::size_t n,
                    std::uint16_t* samples) {
  std::size_t i = 0;
  const Doubles zero{}, lowest = zero - 32768.0, highest = zero + 32767.0;
  const Bits sign = Bits{} + INT64_MIN, half = Bits{} + 0x3FDFFFFFFFFFFFFF;  // 0.49999999999999994
  for (; i + width <= n; i += width) {
    Doubles v;
    __builtin_memcpy(&v, volts + i, sizeof v);
    const Doubles fraction = v * gain + offset;
    const Doubles counts = fraction == fraction ? fraction * 32768.0 : zero;
    const Bits halfWithSign = (__builtin_bit_cast(Bits, counts) & sign) | half;
    const Doubles rounded = counts + __builtin_bit_cast(Doubles, halfWithSign);
    const Doubles low = rounded < lowest ? lowest : rounded;
    const Doubles clipped = low > highest ? highest : low;
    const Samples out = __builtin_convertvector(__builtin_convertvector(clipped, Counts), Samples);
    __builtin_memcpy(samples + i, &out, sizeof out);
  }
  for (; i < n; ++i) samples[i] = convertSample(volts[i] * gain + offset, true, true);
}

}  // namespace

// The versions are chosen inside this file, so that every compiler links
// the one name callers use.
void convertSigned16(const double* volts, double gain, double offset, std::size_t n,
                     std::uint16_t* samples) {
  convertInLanes(volts, gain, offset, n, samples);
}
