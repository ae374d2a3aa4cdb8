/*
 * Runs the interactive program from start-up to exit code. korvanMain owns the peak hold and the
 * menu key actions and lends both to the start-up and the menu loop; the exit path gets the
 * actions alone. The loop waits for a key, turns it into a choice, runs that choice and shows the
 * prompt again until Exit is chosen.
 */
#include "analyser/shell/main_menu.h"

#include <cstdint>

#include "analyser/analysis/level_unit.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/control_menus.h"
#include "analyser/modes/file_menu.h"
#include "analyser/screen/level_readout.h"
#include "analyser/screen_layout.h"
#include "analyser/shell/exit_path.h"
#include "analyser/shell/measurement_loop.h"
#include "analyser/shell/menu_key_actions.h"
#include "analyser/shell/start_up.h"
#include "analyser/text_fields.h"

namespace {

// The capitals repeat the small letters in the same order, and that order is the one of
// MenuChoice. The position modulo menuChoices is the choice: 'm' is at 3 and 'M' at 11, and 11 % 8
// = 3, averagingChoice. A new key goes into both halves, the enum and the count.
constexpr const char* menuKeys = "efimsyhlEFIMSYHL";
constexpr std::int16_t menuChoices = 8;

enum MenuChoice : std::int16_t {
  exitChoice,
  fileChoice,
  inputChoice,
  averagingChoice,
  startChoice,
  yScaleChoice,
  peakHoldChoice,
  levelMeterChoice
};

// The main menu's own state: whether the sound level meter is on.
struct MainMenuState {
  bool levelMeterOn = false;
};

// 'l': the meter and its readout on or off.
void switchLevelMeter(MainMenuState& state) {
  // Switched before the test, so the branch follows the new state.
  state.levelMeterOn = !state.levelMeterOn;
  if (state.levelMeterOn)
    drawLevelReadout(spectrumLevelUnit());
  else
    clearLevelReadout();
}

std::int16_t selectMenuKey(const MenuKeyActions& actions) {
  return static_cast<std::int16_t>(selectKey(menuKeys, actions) % menuChoices);
}

void runMenuAction(std::int16_t choice, PeakHold& hold, const MenuKeyActions& actions,
                   MainMenuState& state) {
  switch (choice) {
    case fileChoice:
      fileMenu(hold, actions);
      break;
    case inputChoice:
      inputMenu(false, hold, actions);
      break;
    case averagingChoice:
      averagingMenu(false, actions);
      break;
    case startChoice:
      // The meter switch takes effect here, when a measurement starts.
      runMeasurement(hold, state.levelMeterOn);
      break;
    case yScaleChoice:
      yScaleMenu(hold, actions);
      break;
    case peakHoldChoice:
      switchPeakHold(hold);
      break;
    case levelMeterChoice:
      switchLevelMeter(state);
      break;
    default:
      break;
  }
}

}  // namespace

void mainMenu(PeakHold& hold, const MenuKeyActions& actions) {
  MainMenuState state;
  for (std::int16_t choice = selectMenuKey(actions); choice != exitChoice;
       choice = selectMenuKey(actions)) {
    runMenuAction(choice, hold, actions, state);
    // Actions write over the command line, as runMeasurement does with its "Measuring!" text, so
    // the prompt is put back after each.
    showCommandLine(mainPrompt);
  }
}

int korvanMain(int argc, char** argv) {
  // Declared before the actions, which keep a reference to it and must not outlive it.
  PeakHold hold;
  const MenuKeyActions actions = menuKeyActionsFor(hold);
  runStartUp(argc, argv, hold, actions);
  mainMenu(hold, actions);
  runExitPath(actions);
  return 0;
}
