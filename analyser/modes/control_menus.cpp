#include "analyser/modes/control_menus.h"

#include <algorithm>
#include <cstdlib>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/amplitude_steps.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/analysis/time_signal.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/input_level.h"
#include "analyser/screen/main_screen.h"
#include "analyser/screen_layout.h"
#include "analyser/text_fields.h"
#include "soundcard/card_capabilities.h"

namespace {

constexpr std::int16_t plusKey = 0;
constexpr std::int16_t returnKey = 2;

// Removes the measured spectrum (drawn again in XOR) or the time trace
// (painted over); the readout is cleared by the caller when it must go too.
void removeShownCurve(PeakHold& hold) {
  if (setup.triggerMode == TriggerMode::spectrum) {
    drawMeasuredCurves(hold);
  } else {
    drawTimeTrace(plotColor);
  }
}

// A result measured with another input setting must not stay on the screen.
void eraseShownResult(std::int16_t& shown, PeakHold& hold) {
  if (shown != 1) return;
  removeShownCurve(hold);
  clearReadout();
  shown = 0;
}

void chooseInputSource(std::int16_t& shown, PeakHold& hold, const MenuKeyActions& actions) {
  showCommandLine("Select <M>ic or <L>ine input [M/L]");
  const auto choice = static_cast<std::int16_t>(selectKey("lmLM", actions) % 2);
  if (choice == setup.inputIsMic) return;
  eraseShownResult(shown, hold);
  setup.inputIsMic = choice;
  setLevelRange(setup.inputIsMic);
  if (setup.inputLevel < setup.minInputLevel) setup.inputLevel = setup.minInputLevel;
  setup.lowestUsableLevel = setup.minInputLevel;
  applyInputSettings(setup.inputIsMic, setup.inputLevel);
}

// One step up or down; a level off the step grid (from a hand-edited
// settings file) never steps past 0 dB or below the lowest usable level.
std::int16_t steppedLevel(std::int16_t key) {
  const int level = setup.inputLevel;
  if (key == plusKey) return level < 0 ? std::min(level + setup.levelStep, 0) : level;
  if (level > setup.lowestUsableLevel) {
    return std::max<int>(level - setup.levelStep, setup.lowestUsableLevel);
  }
  return setup.lowestUsableLevel;
}

void adjustInputLevel(std::int16_t& shown, PeakHold& hold, const MenuKeyActions& actions) {
  showCommandLine("Change input level with <+> or <-> (exit with <RETURN>)");
  for (std::int16_t key; (key = selectKey(adjusterKeys(), actions)) != returnKey;) {
    setup.inputLevel = steppedLevel(key);
    eraseShownResult(shown, hold);
    applyInputSettings(setup.inputIsMic, setup.inputLevel);
  }
}

// Doubling or halving within 1..64; a count below 1 (hand-edited file)
// goes to 1 on '+' so that the adjuster can leave it.
std::int16_t steppedAverages(std::int16_t key) {
  const std::int16_t count = setup.maxAverages;
  if (key == plusKey) {
    if (count < 1) return 1;
    return count < 64 ? static_cast<std::int16_t>(count * 2) : count;
  }
  return count > 1 ? static_cast<std::int16_t>(count / 2) : count;
}

// The upper limit moves with the lower one held, and the other way round;
// '+' raises the limit being adjusted.
void adjustAmplitudeLimit(const StepList& list, bool upper, const MenuKeyActions& actions) {
  showCommandLine(upper ? "Change upper amplitude limit with <+> or <-> (exit with <RETURN>)"
                        : "Change lower amplitude limit with <+> or <-> (exit with <RETURN>)");
  for (std::int16_t key; (key = selectKey(adjusterKeys(), actions)) != returnKey;) {
    const bool raise = key == plusKey;
    computeYDivisions();
    const int range = amplitudeRangeAfterKey(list, setup.yMax, setup.yMin, raise == upper);
    if (range != 0 && upper) setup.yMax = static_cast<std::int16_t>(setup.yMin + range);
    if (range != 0 && !upper) setup.yMin = static_cast<std::int16_t>(setup.yMax - range);
    showScaleField(setup.yAxisLog);
  }
}

void chooseAxisType(const MenuKeyActions& actions) {
  std::int16_t choice = setup.yAxisLog;
  if (setup.triggerMode == TriggerMode::spectrum) {
    showCommandLine("Select l<i>near or l<o>garithmic amplitude scale [I/O]");
    choice = static_cast<std::int16_t>(selectKey("ioIO", actions) % 2);
  }
  if (choice == setup.yAxisLog) return;
  setup.yAxisLog = choice;
  setup.yMin = choice ? -100 : 0;
  setup.yMax = choice ? 0 : 500;
  showScaleField(-1);
}

}  // namespace

void inputMenu(bool levelOnly, PeakHold& hold, const MenuKeyActions& actions) {
  std::int16_t shown = setup.curveShown;
  if (cardCapabilities().mixer == MixerChip::none) {
    showCommandLine("Not supported by this soundcard! Press <RETURN> to continue!");
    waitForReturn();
    return;
  }
  if (!levelOnly) chooseInputSource(shown, hold, actions);
  adjustInputLevel(shown, hold, actions);
  setup.curveShown = shown;
}

void averagingMenu(bool countOnly, const MenuKeyActions& actions) {
  if (!countOnly) {
    showCommandLine("Select <C>ontinous averaging or <S>top after averages mode [C/S]");
    setup.averageOnce = static_cast<std::int16_t>(selectKey("csCS", actions) % 2);
    showAveragingField(-1, 0, setup.maxAverages);
  }
  showCommandLine("Change number of averages with <+> or <-> (exit with <RETURN>)");
  for (std::int16_t key; (key = selectKey(adjusterKeys(), actions)) != returnKey;) {
    setup.maxAverages = steppedAverages(key);
    showAveragingField(setup.averageOnce, 0, setup.maxAverages);
  }
}

void yScaleMenu(PeakHold& hold, const MenuKeyActions& actions) {
  chooseAxisType(actions);
  const StepList list = stepListOf(setup.yAxisLog);
  adjustAmplitudeLimit(list, true, actions);
  adjustAmplitudeLimit(list, false, actions);
  if (setup.curveShown == 1) removeShownCurve(hold);
  drawMainScreen(hold);
}
