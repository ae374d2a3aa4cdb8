#pragma once
// The sound level meter: every sample frequency-weighted A, C and Z at once;
// the squared A-weighted signal time-weighted F and S; the energies summed
// for the equivalent levels; the largest and smallest F level, the largest S
// level and the C-weighted peak (between samples too). Figures are kept
// since the start and for the current period, which the caller begins anew.
// Samples are on the full-scale scale: a full-scale sine has the peak 1 and
// the mean square 0.5, which is 0 dB as in the spectrum.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "analyser/analysis/meter_coefficients.h"
#include "analyser/analysis/sample_value.h"
#include "analyser/analysis/time_weighting.h"
#include "analyser/analysis/true_peak.h"

struct LevelFigures {
  double aEnergy = 0, cEnergy = 0, zEnergy = 0;  // sums of the squared weighted samples
  std::uint64_t samples = 0;
  double afMax = 0, asMax = 0;                             // mean squares
  double afMin = std::numeric_limits<double>::infinity();  // none taken yet
  double cPeak = 0;                                        // magnitude

  double aEquivalent() const { return samples ? aEnergy / samples : 0.0; }
  double cEquivalent() const { return samples ? cEnergy / samples : 0.0; }
  double zEquivalent() const { return samples ? zEnergy / samples : 0.0; }
  bool hasMinimum() const { return afMin != std::numeric_limits<double>::infinity(); }
};

// dB of a mean square and of a peak on the full-scale scale; 0 and below
// give -infinity.
double meanSquareDb(double meanSquare);
double peakDb(double peak);

class SoundLevelMeter {
 public:
  explicit SoundLevelMeter(double sampleRate);

  void step(double x) { measureValues(&x, 1); }
  // count samples of a block in the card's format.
  void measure(const std::uint8_t* samples, SampleFormat format, unsigned count);
  // The end of the measurement: the peak detector's last samples.
  void finish();

  // The A-weighted F and S mean squares now.
  double fastLevel() const { return fastValue_; }
  double slowLevel() const { return slowValue_; }
  const LevelFigures& sinceStart() const { return total_; }
  const LevelFigures& period() const { return period_; }
  // A new period from the next sample on. The C peak lags the samples by
  // the detector's lag: the peaks found in the next lag samples still
  // belong to the period that ended, whose peak is final from then on.
  void beginPeriod();
  bool endedPeriodPeakFinal() const { return sincePeriodBegan_ >= InterSamplePeak::lag; }
  double endedPeriodPeak() const { return endedPeriodPeak_; }
  // Samples to go until the ended period's peak is final.
  unsigned samplesUntilPeakFinal() const {
    return endedPeriodPeakFinal() ? 0u
                                  : static_cast<unsigned>(InterSamplePeak::lag - sincePeriodBegan_);
  }

  double sampleRate() const { return rate_; }

 private:
  // count samples on the full-scale scale, one after the other.
  void measureValues(const double* x, unsigned count);
  // The samples waiting in the group that has begun and count more (with
  // them up to a stretch): the whole groups weighed, averaged and kept;
  // the figures brought up to the last sample; the C-weighted samples of
  // the count to the peak detector.
  void measureStretch(const double* x, unsigned count);
  // The figures seen from outside after samples since the start: those
  // kept at the last whole group with the group that has begun added to
  // copies of them (the begun group's samples are taken again, from its
  // start, when it is whole), the last sample's F and S values.
  void showFigures(const LaneTotals& totals, std::uint64_t samples, double fast, double slow);
  // A peak of the pair that began lag samples before the newest sample.
  void notePeak(double peak) {
    if (peak > total_.cPeak) total_.cPeak = peak;
    double& into = sincePeriodBegan_ <= InterSamplePeak::lag ? endedPeriodPeak_ : period_.cPeak;
    if (peak > into) into = peak;
  }
  double peakThreshold() const {
    return endedPeriodPeakFinal() ? period_.cPeak : std::min(period_.cPeak, endedPeriodPeak_);
  }

  double rate_;
  // The weightings and averages in groups of meterGroup samples, which
  // begin at whole multiples of it since the start, however the samples
  // come: each sample is worked out the same way whatever the blocks.
  WeightingGroups weightings_;
  AverageGroups averages_;
  // What the groups keep up to the last whole group, which ended at
  // groupStart_ samples since the start: the filters' states (A, C), the F
  // and S values and the figures per lane.
  double filterStates_[2 * GroupFilter::states] = {};
  double averageValues_[2] = {};
  LaneTotals lanes_;
  std::uint64_t groupStart_ = 0;
  // The begun group's samples.
  double begun_[meterGroup] = {};
  unsigned begunCount_ = 0;
  std::uint64_t periodStart_ = 0;  // in samples since the start
  double fastValue_ = 0, slowValue_ = 0;
  InterSamplePeak peak_;
  LevelFigures total_, period_;
  double endedPeriodPeak_ = 0;
  long sincePeriodBegan_ = InterSamplePeak::lag;  // the start counts as long ago
  // The smallest F level is taken once the F average has risen from its
  // start: after five time constants it is within 0.03 dB of its input.
  std::uint64_t settleSamples_;
};
