#include "analyser/analysis/fft.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/fft_lanes.h"
#include "analyser/analysis/fft_tables.h"
#include "analyser/analysis/vector_lanes.h"
#include "soundcard/sample_buffers.h"

namespace {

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

void transform(bool lanes) {
  const unsigned n = setup.blockSize;
  if (!isTransformSize(n)) return;
  const FftTables& t = fftTables(n);
  if (lanes && n >= 64) {
    fftInLanes(fftRe, fftIm, n, t);
  } else {
    transformPlain(fftRe, fftIm, n, t);
  }
}

}  // namespace

void fft() {
  transform(vectorLanesAvailable());
}

void fftWithoutLanes() {
  transform(false);
}
