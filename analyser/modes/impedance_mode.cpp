#include "analyser/modes/impedance_mode.h"

#include <cstdio>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/spectrum_computation.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/control_menus.h"
#include "analyser/modes/file_menu.h"
#include "analyser/modes/input_level.h"
#include "analyser/modes/mode_plot.h"
#include "analyser/modes/mode_prompt.h"
#include "analyser/modes/reference_aside.h"
#include "analyser/modes/saved_setup.h"
#include "analyser/modes/spectrum_file_load.h"
#include "analyser/modes/spectrum_file_writer.h"
#include "analyser/modes/spectrum_save_dialogue.h"
#include "analyser/screen/level_acquisition.h"
#include "analyser/screen/main_screen.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/keyboard.h"
#include "platform/ports.h"

namespace {

constexpr std::int16_t line = 0;
constexpr std::int16_t referenceFile = 2;
constexpr std::uint8_t escapeKey = 27;
constexpr const char* referenceName = "DidevaDo";

bool runGoesOn(const ImpedanceStay& stay) {
  return setup.impedanceRequested == 1 && !stay.repeatRequested;
}

// Reads the keys waiting, an extended key whole; true at ESC, whose
// question takes the keys after it.
bool escapePressed() {
  while (keyWaiting()) {
    readKey();
    if (lastKey == escapeKey) return true;
  }
  return false;
}

// The voltage across Rref on a fresh logarithmic plot. The File column
// follows fileType through the mode, so that it always names what divides
// the display.
void startRun(const MenuKeyActions& actions) {
  setup.averageOnce = 1;
  setup.resultType = ResultType::autopower;
  setup.fileType = 0;
  buildFrequencyAxis();
  showFreshLogPlot();
  showFileField();
  promptWithMeter("1. Connect Zx in series with Rref. Continue with <RETURN>", actions);
  promptWithMeter("2. Connect Zx+Rref to amplifier (Rref to amplifier ground) <RETURN>", actions);
  promptWithMeter("3. Feed noise signal with realistic level into circuit <RETURN>", actions);
}

// The level and the number of averages, then the spectrum across Rref.
void measureAcrossRref(ImpedanceStay& stay, const MenuKeyActions& actions) {
  promptWithMeter("4. Connect left line input to Rref (ground to ground!) <RETURN>", actions);
  PeakHold none;  // the mode has no peak hold
  inputMenu(true, none, actions);
  averagingMenu(true, actions);
  overload = 0;
  promptWithMeter("Don't change amplifier setting during impedance measurement! <RETURN>", actions);
  promptWithMeter("Start measuring voltage across Rref with <RETURN>", actions);
  showCommandLine("Measuring voltage across Rref (break with <ESC>)");
  measureAverages(stay, actions);
}

// The Rref spectrum becomes the reference: on a -20..+20 dB plot it shows as
// the flat 0 dB line, and what follows shows (Ux / Uref)^2.
void useRrefAsReference() {
  if (setup.curveShown == 1) drawSpectrumCurve(false);
  for (int b = spectrum.firstBand; b < spectrum.bandCount; ++b) {
    spectrum.referencePower[b] = spectrum.averagedPower[b] * zeroDbVolts * zeroDbVolts;
  }
  setup.fileType = referenceFile;
  std::snprintf(setup.refFileName, sizeof setup.refFileName, "%s", referenceName);
  setup.yMin = -20;
  setup.yMax = 20;
  drawMainScreen();
  showFileField();
}

// The meter kept measuring during the prompts: an input still overloaded
// after the message sends the user back to the Rref measurement.
bool inputStillOverloaded(const MenuKeyActions& actions) {
  if (overload == 0) return false;
  promptWithMeter("Input OVERLOADED! Go back to step 4 <RETURN>", actions);
  return overload == 1;
}

// Steps 4 to 9: false when the run was abandoned on the way.
bool measureRrefUntilNotOverloaded(ImpedanceStay& stay, const MenuKeyActions& actions) {
  do {
    measureAcrossRref(stay, actions);
    if (!runGoesOn(stay)) return false;
    useRrefAsReference();
    promptWithMeter("6. Exchange Zx and Rref (Zx connected to ground) <RETURN>", actions);
    promptWithMeter("7. Connect left line input to Zx (ground to ground!) <RETURN>", actions);
    promptWithMeter("Start measuring voltage across Zx with <RETURN>", actions);
  } while (inputStillOverloaded(actions));
  return true;
}

// With Rref known the display shows (Rref Ux / Uref)^2, and the linear axis
// its square root, |Zx| in Ohm.
void showImpedance(double rref) {
  if (setup.curveShown == 1) drawSpectrumCurve(false);
  setup.yAxisLog = 0;
  setup.yMin = 0;
  setup.yMax = 50;
  for (int b = spectrum.firstBand; b < spectrum.bandCount; ++b) {
    spectrum.referencePower[b] = spectrum.referencePower[b] / (rref * rref);
  }
  drawMainScreen();
}

// The impedance as a data file of the impedance type, under a name and a
// title the user types.
void offerSave(const MenuKeyActions& actions) {
  showCommandLine("Save impedance measurement result [Y,N]?");
  if (selectKey("ynYN", actions) % 2 != 0) return;
  char path[dataFilePathSize];
  char title[spectrumTitleSize];
  if (!askSpectrumFileToSave(path, title, actions)) return;
  setup.resultType = ResultType::impedance;
  writeSpectrumFile(path, title);
}

// One run, from the first prompt to the save; it stops where the mode ends
// or the user asks for a repeat.
void runProcedure(ImpedanceStay& stay, const MenuKeyActions& actions) {
  startRun(actions);
  if (!measureRrefUntilNotOverloaded(stay, actions)) return;
  showCommandLine("Measuring voltage across Zx (break with <ESC>)");
  measureAverages(stay, actions);
  if (!runGoesOn(stay)) return;
  showCommandLine("8. Input value of Rref [Ohm] = ");
  const double rref = enterNumber(0.01, 999.99, 328, 479, 9);
  showImpedance(rref);
  offerSave(actions);
}

void endMode(const ImpedanceStay& stay) {
  restoreSetup();
  bringReferenceBack(stay.reference);
  setup.curveShown = 0;
  // Over before the redraw, so that the unit label is no longer Ohm.
  setup.impedanceRequested = 0;
  drawMainScreen();
  showFileField();
  applyInputSettings(setup.inputIsMic, setup.inputLevel);
}

}  // namespace

void runImpedanceMode(bool firstEntry, const MenuKeyActions& actions) {
  ImpedanceStay stay;
  if (firstEntry) {
    // Before the save, whose rebuild of the grid would widen the band range.
    stay.reference = setReferenceAside();
    saveSetup();
    delayMs(100);
    applyInputSettings(line, 0);
  }
  do {
    stay.repeatRequested = false;
    runProcedure(stay, actions);
    if (runGoesOn(stay)) askRepeatOrEnd(stay, actions);
  } while (setup.impedanceRequested == 1);
}

void measureAverages(ImpedanceStay& stay, const MenuKeyActions& actions) {
  // A measurement of no blocks would leave the reference without values.
  const std::int16_t total = setup.maxAverages > 0 ? setup.maxAverages : 1;
  BandEdgeCache edges;
  MeasuredCurve curve;
  for (std::int16_t i = 0; i < total && runGoesOn(stay);) {
    // A block that did not land has been reported; the measurement cannot
    // be finished, so the user decides how to go on.
    if (!acquireWithLevel(static_cast<std::int16_t>(setup.blockSize))) {
      askRepeatOrEnd(stay, actions);
      return;
    }
    computeSpectrum(edges);
    updateSpectrumDisplay(curve, i);
    setup.curveShown = 1;
    ++i;
    showAveragingField(setup.averageOnce, i, setup.maxAverages);
    if (escapePressed()) {
      askRepeatOrEnd(stay, actions);
      return;
    }
  }
}

void askRepeatOrEnd(ImpedanceStay& stay, const MenuKeyActions& actions) {
  showCommandLine("<R>epeat or <E>nd impedance measurement mode [R,E]?");
  if (selectKey("reRE", actions) % 2 == 0) {
    setup.curveShown = 0;
    drawMainScreen();
    stay.repeatRequested = true;
    return;
  }
  endMode(stay);
}
