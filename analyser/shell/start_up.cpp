#include "analyser/shell/start_up.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/plot_axes.h"
#include "analyser/modes/calibration_mode.h"
#include "analyser/modes/impedance_mode.h"
#include "analyser/screen_layout.h"
#include "analyser/shell/command_line.h"
#include "analyser/shell/main_screen.h"
#include "analyser/shell/settings_file.h"
#include "soundcard/input_level.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"
#include "soundcard/test_tone.h"

void applyTimeViewAxis() {
  if (setup.triggerMode > 0 && setup.yAxisLog == 1) {
    setup.yAxisLog = 0;
    setup.yMin = -100;
    setup.yMax = 100;
  }
}

void runStartUp(int argc, char** argv) {
  setProgramDefaults();
  parseCommandLine(argc, argv);
  if (setup.triggerMode > 0) setup.calibrationActive = 0;
  readSoundCardConfig();
  // DSPs below 3.0 record only at 11025 Hz.
  if (soundCard.dspVersion < 3.0) setup.sampleRate = 11025;
  setup.pixelsPerDecade = computePixelsPerDecade();
  buildFrequencyAxis();
  initGraphics();
  allocateSampleBuffers();
  loadSettings();
  setLevelRange(setup.inputIsMic);
  setup.lowestUsableLevel = setup.minInputLevel;
  applyTimeViewAxis();
  drawMainScreen(static_cast<std::int16_t>(setup.triggerMode + 1));
  applyInputSettings(setup.inputIsMic, setup.inputLevel);
  if (setup.calibrationRequested == 1) runCalibration();
  if (setup.impedanceRequested == 1) runImpedanceMode(1);
  if (setup.toneRequested == 1) setTestTone(1, setup.toneFrequency, 0);
}
