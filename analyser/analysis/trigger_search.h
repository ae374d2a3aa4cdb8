#pragma once
// Where the time trace starts in a block: 20 samples before the steepest
// rise (mode 2) or fall (mode 3) between two neighbouring samples.
#include <cstdint>

constexpr int preTriggerSamples = 20;

// First sample of the trace in a block of blockSize samples; 0 without a
// trigger or when no step has the asked sign.
int findTraceStart(std::int16_t triggerMode, int blockSize);
