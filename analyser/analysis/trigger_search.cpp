/*
 * Scans the block for the largest step between neighbouring samples in the asked direction and
 * places the trace start a fixed distance before it. Of several equal steps the first one wins.
 */
#include "analyser/analysis/trigger_search.h"

#include "analyser/analysis/sample_value.h"

int findTraceStart(TriggerMode triggerMode, int blockSize) {
  if (triggerMode != TriggerMode::risingEdge && triggerMode != TriggerMode::fallingEdge) return 0;
  int best = preTriggerSamples;
  // Starting at 0 admits only steps of the asked sign; without one, best keeps its start value and
  // the result is 0.
  double extreme = 0.0;
  // The searched range keeps all 512 trace samples inside the block.
  for (int i = preTriggerSamples; i < blockSize - 513; ++i) {
    const double step = static_cast<double>(sampleValue(i + 1)) - sampleValue(i);
    const bool steeper = triggerMode == TriggerMode::risingEdge ? step > extreme : step < extreme;
    if (steeper) {
      extreme = step;
      best = i;
    }
  }
  return best - preTriggerSamples;
}
