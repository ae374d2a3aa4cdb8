#pragma once
// One block from the card with the level meter drawn from it.
#include <cstdint>

#include "soundcard/continuous_acquisition.h"

extern std::int16_t overload;

// Returns false when the block did not land (the card did not finish the
// transfer): the message has been shown and the block is not to be used.
bool acquireWithLevel(std::int16_t count);

// The level meter of the count samples already at the start of sampleBuffer.
void showBlockLevel(std::int16_t count);
// The next block of a continuous recording of blockSize samples, with the
// level meter drawn from it; a card that stops delivering is reported and
// gives false, as acquireWithLevel does.
bool acquireNextWithLevel(ContinuousRecording& recording);
