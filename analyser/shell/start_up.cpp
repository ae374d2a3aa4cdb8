/*
 * Brings the program from its arguments to a drawn main screen, then runs the modes the options
 * asked for. The order matters throughout: each step reads setup fields that earlier ones have
 * filled.
 */
#include "analyser/shell/start_up.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/modes/calibration_mode.h"
#include "analyser/modes/impedance_mode.h"
#include "analyser/modes/input_level.h"
#include "analyser/modes/spectrum_file_load.h"
#include "analyser/screen/main_screen.h"
#include "analyser/screen_layout.h"
#include "analyser/shell/command_line.h"
#include "analyser/shell/settings_file.h"
#include "soundcard/blaster_env_file.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/test_tone.h"

// The settings may bring a logarithmic axis, their default, which the time view replaces by a
// linear one from -100 to 100. A linear range is kept.
void applyTimeViewAxis() {
  if (setup.triggerMode != TriggerMode::spectrum && setup.yAxisLog == 1) {
    setup.yAxisLog = 0;
    setup.yMin = -100;
    setup.yMax = 100;
  }
}

void drawFirstMainScreen(PeakHold& hold) {
  drawMainScreenPanels(hold);
  reloadSpectrumFiles();
  drawMainScreenPlot(hold);
}

void runStartUp(int argc, char** argv, PeakHold& hold, const MenuKeyActions& actions) {
  setProgramDefaults();
  // After the program defaults, so that the options win over them.
  parseCommandLine(argc, argv);
  if (setup.triggerMode != TriggerMode::spectrum) setup.calibrationActive = 0;
  readSoundCardConfig();
  // DSPs below 3.0 record only at 11025 Hz.
  if (const std::uint16_t fixed = cardCapabilities().fixedSampleRate) setup.sampleRate = fixed;
  setup.pixelsPerDecade = computePixelsPerDecade();
  buildFrequencyAxis();
  initGraphics(vgaGraphicsDriver);
  allocateSampleBuffers(setup.pageFrame == 2);
  // The items of KORVAN.DEF are not among the fields the options set, so loading them this late
  // undoes no option.
  loadSettings();
  setLevelRange(setup.inputIsMic);
  setup.lowestUsableLevel = setup.minInputLevel;
  applyTimeViewAxis();
  drawFirstMainScreen(hold);
  applyInputSettings(setup.inputIsMic, setup.inputLevel);
  // Requests noted by the options, met only now that screen and input are ready.
  if (setup.calibrationRequested == 1) runCalibration(actions);
  if (setup.impedanceRequested == 1) runImpedanceMode(true, actions);
  if (setup.toneRequested == 1) setTestTone(1, setup.toneFrequency, 0);
}
