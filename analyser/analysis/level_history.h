#pragma once
// The time history of a metered measurement: the sound level meter over
// every sample, cut into periods of a fixed number of samples, each period
// with its meter figures and the mean power of every band over the blocks
// that fall into it (a block that straddles a period's end counts into both
// periods by its samples in each). Periods are cut where their last sample
// is, whatever the blocks; a period is complete once its band powers are in
// and its C peak is final (the detector's lag after its end).
#include <cstdint>
#include <deque>
#include <vector>

#include "analyser/analysis/sound_level_meter.h"
#include "analyser/spectrum_data.h"

struct LevelPeriod {
  double endSeconds = 0;  // the period's end since the start
  LevelFigures levels;
  // Band power weighted by samples, and the samples that had band powers
  // (0: no block with band powers fell into the period).
  double bandEnergy[maxBands] = {};
  std::uint64_t bandSamples = 0;

  double bandPower(int band) const { return bandSamples ? bandEnergy[band] / bandSamples : 0.0; }
};

class LevelHistory {
 public:
  LevelHistory(double sampleRate, std::uint64_t periodSamples, int firstBand, int bandCount);

  // The meter over count samples of a block (before anything changes them).
  void measureBlock(const std::uint8_t* samples, SampleFormat format, unsigned count);
  // The band powers of the block just measured, or none (nullptr); the
  // periods complete then are in completed().
  void addBandPowers(const double* bandPower);
  // The end of the measurement: every period, the last and shorter one too
  // (if it has any samples), joins completed().
  void finish();

  const std::vector<LevelPeriod>& completed() const { return completed_; }
  void clearCompleted() { completed_.clear(); }
  const SoundLevelMeter& meter() const { return meter_; }
  int firstBand() const { return firstBand_; }
  int bandCount() const { return bandCount_; }

 private:
  // A period that has ended and waits for its band powers or its peak.
  struct Ended {
    LevelPeriod period;
    bool peakFinal = false, bandsFinal = false;
  };
  // A piece of the block just measured and the period its samples belong to
  // (an index into ended_, or -1 for the period that runs).
  struct Piece {
    std::uint64_t samples;
    long period;
  };
  void endPeriod();
  void notePeakFinal();
  void moveComplete();
  void addBands(LevelPeriod& period, const double* bandPower, std::uint64_t samples) const;

  SoundLevelMeter meter_;
  std::uint64_t periodSamples_;
  int firstBand_, bandCount_;
  std::uint64_t samplesDone_ = 0;
  std::vector<Piece> pieces_;
  LevelPeriod current_;  // the band part of the period that runs
  std::deque<Ended> ended_;
  std::vector<LevelPeriod> completed_;
};
