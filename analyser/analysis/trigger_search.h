#pragma once
// Where the time trace starts in a block: 20 samples before the steepest
// rise or fall between two neighbouring samples.
#include "analyser/analyser_setup.h"

constexpr int preTriggerSamples = 20;

// First sample of the trace in a block of blockSize samples; 0 without a
// trigger or when no step has the asked sign.
int findTraceStart(TriggerMode triggerMode, int blockSize);
