#include "analyser/screen/level_acquisition.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/level_meter.h"
#include "analyser/long_message.h"
#include "soundcard/block_acquisition.h"

std::int16_t overload = 0;

bool acquireWithLevel(std::int16_t count) {
  // A measurement records the whole block, a level reading 1024 samples;
  // only what was recorded is scanned.
  const std::uint16_t samples = count == static_cast<int>(setup.blockSize) ? setup.blockSize : 1024;
  if (acquireBlock(samples, setup.sampleRate) != 0) {
    showLongMessage(acquisitionTimeoutText);
    return false;
  }
  showBlockLevel(count < samples ? count : samples);
  return true;
}

void showBlockLevel(std::int16_t count) {
  const SampleExtremes extremes = findSampleExtremes(count);
  overload = isOverloaded(extremes);
  drawLevelBar(extremes);
}

bool acquireNextWithLevel(ContinuousRecording& recording) {
  // Samples lost (the caller was late) are not a failure: the block after
  // the gap is as good as any.
  if (recording.nextBlock() == 1) {
    showLongMessage(acquisitionTimeoutText);
    return false;
  }
  showBlockLevel(static_cast<std::int16_t>(setup.blockSize));
  return true;
}
