#pragma once
// A measurement with the sound level meter on: the blocks come from one
// continuous recording (no sample left out), the meter takes every sample
// of every block before the analysis, and each period's row goes to
// KORVAN.LEV as it ends; the readout follows every block.
#include <optional>

#include "analyser/analysis/level_history.h"
#include "analyser/analysis/level_unit.h"
#include "analyser/modes/level_log.h"
#include "soundcard/continuous_acquisition.h"

// The periods of the live log.
constexpr double livePeriodSeconds = 1.0;

class MeteredMeasurement {
 public:
  // Starts the recording and appends the log's head to KORVAN.LEV.
  MeteredMeasurement();
  // The next block into sampleBuffer with the level meter drawn; false
  // when it did not land, as acquireWithLevel says.
  bool acquire();
  // The sound level meter over the block, before the analysis changes it.
  void measure();
  // The block's band powers (in the spectrum view), the rows of the
  // periods that ended and the readout.
  void afterAnalysis(bool withBandPowers);
  // The last period, the recording stopped; a log that could not be written
  // is reported.
  void finish();

 private:
  ContinuousRecording recording_;
  bool continuous_;
  LevelUnit unit_;
  LevelHistory history_;
  LevelLog log_;
};
