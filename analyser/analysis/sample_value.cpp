/*
 * Ties the card's capabilities and the shared sampleBuffer to the sample conversion, so callers
 * need not pass either.
 */
#include "analyser/analysis/sample_value.h"

#include "soundcard/card_capabilities.h"
#include "soundcard/sample_buffers.h"

SampleFormat cardSampleFormat() {
  return cardCapabilities().sixteenBitPath ? SampleFormat::signed16 : SampleFormat::unsigned8;
}

std::int16_t sampleValue(int i) {
  return sampleValue(sampleBuffer, cardSampleFormat(), i);
}
