/*
 * Carries a measurement block by block from the sound card through the level meter to the log and
 * the readout. Construction fixes the unit, band range and period length from the current setup.
 * For each block the caller then acquires, measures and reports after the analysis, in that order,
 * and finishes once at the end. The block travels in the shared sampleBuffer, the levels in
 * history_.
 */
#include "analyser/modes/metered_measurement.h"

#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/modes/file_message.h"
#include "analyser/screen/level_acquisition.h"
#include "analyser/screen/level_readout.h"
#include "analyser/spectrum_data.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

std::uint64_t samplesOf(double seconds) {
  return static_cast<std::uint64_t>(std::llround(seconds * setup.sampleRate));
}

LevelLogSetup liveLogSetup(const LevelUnit& unit) {
  LevelLogSetup s;
  s.started = levelLogTimeNow();
  s.sampleRate = setup.sampleRate;
  s.blockSize = setup.blockSize;
  s.bandsPerDecade = setup.bandsPerDecade;
  s.unit = unit;
  s.floorPower = soundCard.powerFloor;
  return s;
}

}  // namespace

MeteredMeasurement::MeteredMeasurement()
    : continuous_(ContinuousRecording::possible()),
      unit_(spectrumLevelUnit()),
      history_(setup.sampleRate, samplesOf(livePeriodSeconds), spectrum.firstBand,
               spectrum.bandCount) {
  // A recording that does not start is no error: acquire then takes single blocks instead.
  if (continuous_ && recording_.start(setup.blockSize, setup.sampleRate) != 0) continuous_ = false;
  // The result is not checked here because log_ remembers a failure: the measurement and its
  // readout go on, and finish reports it.
  log_.open(levelLogName, liveLogSetup(unit_), history_, spectrum.bandCentre);
  drawLevelReadout(unit_);
}

bool MeteredMeasurement::acquire() {
  // A card without auto-initialising input records block by block.
  if (continuous_) return acquireNextWithLevel(recording_);
  return acquireWithLevel(static_cast<std::int16_t>(setup.blockSize));
}

void MeteredMeasurement::measure() {
  history_.measureBlock(sampleBuffer, cardSampleFormat(), setup.blockSize);
}

void MeteredMeasurement::afterAnalysis(bool withBandPowers) {
  // A null pointer stands for a block that has no band powers.
  history_.addBandPowers(withBandPowers ? spectrum.bandPower : nullptr);
  log_.writeCompleted(history_);
  showLevelReadout(history_.meter(), unit_);
}

void MeteredMeasurement::finish() {
  if (recording_.running()) recording_.stop();
  history_.finish();
  // Written after history_.finish, so that a period completed by it still reaches the log.
  log_.writeCompleted(history_);
  showLevelReadout(history_.meter(), unit_);
  if (log_.failed())
    showFileMessage("File %s cannot be written! Continue with <RETURN>", levelLogName);
}
