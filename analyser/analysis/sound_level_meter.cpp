#include "analyser/analysis/sound_level_meter.h"

#include <algorithm>
#include <cmath>

namespace {

// Section k of the A and of the C weighting side by side, in the two lanes of
// a GNU vector (SSE2 on x86-64, pairs of scalars elsewhere): each lane does
// exactly what FilterSection::step does, in the same order.
using Lanes = double __attribute__((vector_size(16)));

struct SectionPair {
  Lanes b0, b1, b2, a1, a2, s1, s2;

  SectionPair(const FilterSection& a, const FilterSection& c)
      : b0{a.b0, c.b0},
        b1{a.b1, c.b1},
        b2{a.b2, c.b2},
        a1{a.a1, c.a1},
        a2{a.a2, c.a2},
        s1{a.s1, c.s1},
        s2{a.s2, c.s2} {}
  Lanes step(Lanes x) {
    const Lanes y = b0 * x + s1;
    s1 = (b1 * x + s2) - a1 * y;
    s2 = b2 * x - a2 * y;
    return y;
  }
  void keepState(FilterSection& a, FilterSection& c) const {
    a.s1 = s1[0];
    a.s2 = s2[0];
    c.s1 = s1[1];
    c.s2 = s2[1];
  }
};

}  // namespace

double meanSquareDb(double meanSquare) {
  if (meanSquare <= 0) return -std::numeric_limits<double>::infinity();
  return 10.0 * std::log10(2.0 * meanSquare);
}

double peakDb(double peak) {
  return meanSquareDb(peak * peak);
}

SoundLevelMeter::SoundLevelMeter(double sampleRate)
    : rate_(sampleRate),
      aFilter_(
          WeightingFilter(FrequencyWeighting::a, sampleRate).paddedSections<weightingSections>()),
      cFilter_(
          WeightingFilter(FrequencyWeighting::c, sampleRate).paddedSections<weightingSections>()),
      fast_(fastTimeConstant, sampleRate),
      slow_(slowTimeConstant, sampleRate),
      settleSamples_(static_cast<std::uint64_t>(std::ceil(5 * fastTimeConstant * sampleRate))) {}

void SoundLevelMeter::measure(const std::uint8_t* samples, SampleFormat format, unsigned count) {
  constexpr unsigned stretch = InterSamplePeak::stretch;
  double x[stretch];
  for (unsigned at = 0; at < count; at += stretch) {
    const unsigned n = std::min(stretch, count - at);
    if (format == SampleFormat::signed16) {
      for (unsigned i = 0; i < n; ++i)
        x[i] = sampleValue(samples, format, static_cast<int>(at + i)) / 32768.0;
    } else {
      for (unsigned i = 0; i < n; ++i) x[i] = (samples[at + i] - 128) / 128.0;
    }
    measureValues(x, n);
  }
}

// The filters, averages and figures are worked on in copies of their own,
// which the compiler keeps in registers over the loop; the peak detector
// follows over the C-weighted samples. Only its pairs above the threshold
// at the stretch's start are looked at one by one (thresholds only rise
// within a period), each noted where its time puts it.
void SoundLevelMeter::measureValues(const double* x, unsigned count) {
  constexpr unsigned stretch = InterSamplePeak::stretch;
  for (unsigned at = 0; at < count; at += stretch) {
    const unsigned n = std::min(stretch, count - at);
    weighAndAverage(x + at, n, peak_.stretchSamples());
    const double least = peakThreshold();
    const long began = sincePeriodBegan_;
    if (peak_.findPeaks(n, least) > least) {
      for (unsigned i = 0; i < n; ++i) {
        if (!(peak_.peakAt(i) > least)) continue;
        sincePeriodBegan_ = began + i + 1;
        notePeak(peak_.peakAt(i));
      }
    }
    sincePeriodBegan_ = began + n;
    peak_.advance(n);
  }
}

void SoundLevelMeter::weighAndAverage(const double* x, unsigned count, double* cWeighted) {
  std::array<SectionPair, weightingSections> filters = {
      SectionPair(aFilter_[0], cFilter_[0]), SectionPair(aFilter_[1], cFilter_[1]),
      SectionPair(aFilter_[2], cFilter_[2]), SectionPair(aFilter_[3], cFilter_[3])};
  // The F and the S average side by side, as are the A and the C energies.
  const Lanes keep = {fast_.keep(), slow_.keep()}, share = {fast_.share(), slow_.share()};
  Lanes averages = {fast_.value(), slow_.value()};
  LevelFigures total = total_, period = period_;
  Lanes totalEnergies = {total.aEnergy, total.cEnergy},
        periodEnergies = {period.aEnergy, period.cEnergy};
  // The extremes are the same whichever samples they are taken over first.
  constexpr double none = std::numeric_limits<double>::infinity();
  Lanes highest = {0, 0};
  double afMin = none;
  const std::uint64_t began = total.samples;
  for (unsigned i = 0; i < count; ++i) {
    Lanes weighed = {x[i], x[i]};
#pragma GCC unroll 4
    for (SectionPair& f : filters) weighed = f.step(weighed);
    const Lanes squares = weighed * weighed;
    const double z2 = x[i] * x[i];
    averages = keep * averages + share * Lanes{squares[0], squares[0]};
    totalEnergies += squares;
    periodEnergies += squares;
    total.zEnergy += z2;
    period.zEnergy += z2;
    highest = highest < averages ? averages : highest;
    afMin = std::min(afMin, began + i >= settleSamples_ ? averages[0] : none);
    cWeighted[i] = weighed[1];
  }
  total.aEnergy = totalEnergies[0];
  total.cEnergy = totalEnergies[1];
  period.aEnergy = periodEnergies[0];
  period.cEnergy = periodEnergies[1];
  accumulateExtremes(total, count, highest[0], highest[1], afMin);
  accumulateExtremes(period, count, highest[0], highest[1], afMin);
  for (std::size_t k = 0; k < weightingSections; ++k)
    filters[k].keepState(aFilter_[k], cFilter_[k]);
  fast_.setValue(averages[0]);
  slow_.setValue(averages[1]);
  // The peaks are kept in the meter's own figures by notePeak.
  total.cPeak = total_.cPeak;
  period.cPeak = period_.cPeak;
  total_ = total;
  period_ = period;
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
