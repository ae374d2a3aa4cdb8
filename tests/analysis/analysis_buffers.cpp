/*
 * Carries a block from integer samples to FFT lines in arrays the fixture owns. A load stores the
 * raw bytes with their format and count, windowBlock turns them into re_ and im_, and transform
 * then works on those two in place. windowBlock relies on the format_ and count_ of the last load.
 * Loading and useGrid both set setup.blockSize, so the later call decides it.
 */
#include "tests/analysis/analysis_buffers.h"

#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/fft.h"
#include "analyser/spectrum_data.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/analyser_records.h"
#include "tests/support/soundcard/card_description.h"

AnalysisTest::AnalysisTest() : samples_(65536, 0), re_(16384, 0.0f), im_(16384, 0.0f) {
  describeSb16Card();
  resetAnalyserRecords();
}

void AnalysisTest::loadSixteenBit(const std::vector<int>& samples) {
  format_ = SampleFormat::signed16;
  count_ = static_cast<unsigned>(samples.size());
  setup.blockSize = static_cast<std::uint16_t>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Sample i takes bytes 2i and 2i + 1 in the machine's own byte order; copying avoids accessing
    // the byte array through an int16_t pointer.
    const auto s = static_cast<std::int16_t>(samples[i]);
    std::memcpy(samples_.data() + 2 * i, &s, sizeof s);
  }
}

void AnalysisTest::loadEightBit(const std::vector<int>& samples) {
  format_ = SampleFormat::unsigned8;
  count_ = static_cast<unsigned>(samples.size());
  setup.blockSize = static_cast<std::uint16_t>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples_[i] = static_cast<std::uint8_t>(samples[i]);
  }
}

int AnalysisTest::sixteenBitSample(unsigned i) const {
  std::int16_t s;
  std::memcpy(&s, samples_.data() + 2 * i, sizeof s);
  return s;
}

void AnalysisTest::windowBlock(WindowType window) {
  windowAndScale(samples_.data(), format_, window, count_, re_.data(), im_.data());
}

void AnalysisTest::transform(unsigned n) {
  FftPlan(n).transform(re_.data(), im_.data());
}

void AnalysisTest::useGrid(unsigned rate, unsigned blockSize, int bandsPerDecade) {
  setup.sampleRate = static_cast<std::uint16_t>(rate);
  setup.blockSize = static_cast<std::uint16_t>(blockSize);
  setup.bandsPerDecade = static_cast<std::int16_t>(bandsPerDecade);
  spectrum.firstBand = 0;
  buildFrequencyAxis();
}
