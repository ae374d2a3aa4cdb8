#include "analyser/analysis/sound_level_meter.h"

#include <cmath>

double meanSquareDb(double meanSquare) {
  if (meanSquare <= 0) return -std::numeric_limits<double>::infinity();
  return 10.0 * std::log10(2.0 * meanSquare);
}

double peakDb(double peak) {
  return meanSquareDb(peak * peak);
}

SoundLevelMeter::SoundLevelMeter(double sampleRate)
    : rate_(sampleRate),
      aFilter_(FrequencyWeighting::a, sampleRate),
      cFilter_(FrequencyWeighting::c, sampleRate),
      fast_(fastTimeConstant, sampleRate),
      slow_(slowTimeConstant, sampleRate),
      settleSamples_(static_cast<std::uint64_t>(std::ceil(5 * fastTimeConstant * sampleRate))) {}

void SoundLevelMeter::measure(const std::uint8_t* samples, SampleFormat format, unsigned count) {
  if (format == SampleFormat::signed16) {
    for (unsigned i = 0; i < count; ++i) step(sampleValue(samples, format, i) / 32768.0);
  } else {
    for (unsigned i = 0; i < count; ++i) step((samples[i] - 128) / 128.0);
  }
}

void SoundLevelMeter::beginPeriod() {
  endedPeriodPeak_ = period_.cPeak;
  period_ = LevelFigures{};
  sincePeriodBegan_ = 0;
}

void SoundLevelMeter::finish() {
  // The detector's last pairs, as if silence followed, each where it belongs.
  for (int i = 0; i < InterSamplePeak::lag; ++i) {
    ++sincePeriodBegan_;
    notePeak(peak_.step(0.0, peakThreshold()));
  }
}
