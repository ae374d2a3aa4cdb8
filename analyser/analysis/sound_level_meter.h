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

#include "analyser/analysis/level_weighting.h"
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
  double fastLevel() const { return fast_.value(); }
  double slowLevel() const { return slow_.value(); }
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
  // The weightings, averages and figures of count samples; the C-weighted
  // samples into cWeighted.
  void weighAndAverage(const double* x, unsigned count, double* cWeighted);
  // A stretch's count samples and the extremes of its time-weighted levels
  // (the smallest F level of its settled samples) into figures.
  static void accumulateExtremes(LevelFigures& l, unsigned count, double afMax, double asMax,
                                 double afMin) {
    l.samples += count;
    l.afMax = std::max(l.afMax, afMax);
    l.asMax = std::max(l.asMax, asMax);
    l.afMin = std::min(l.afMin, afMin);
  }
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
  // The A and the C weighting, padded to the same number of sections.
  static constexpr std::size_t weightingSections = 4;
  std::array<FilterSection, weightingSections> aFilter_, cFilter_;
  ExponentialAverage fast_, slow_;
  InterSamplePeak peak_;
  LevelFigures total_, period_;
  double endedPeriodPeak_ = 0;
  long sincePeriodBegan_ = InterSamplePeak::lag;  // the start counts as long ago
  // The smallest F level is taken once the F average has risen from its
  // start: after five time constants it is within 0.03 dB of its input.
  std::uint64_t settleSamples_;
};
