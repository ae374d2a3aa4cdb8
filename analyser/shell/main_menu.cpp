#include "analyser/shell/main_menu.h"

#include <cstdint>

#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/control_menus.h"
#include "analyser/modes/file_menu.h"
#include "analyser/screen_layout.h"
#include "analyser/shell/exit_path.h"
#include "analyser/shell/measurement_loop.h"
#include "analyser/shell/start_up.h"
#include "analyser/text_fields.h"

namespace {

constexpr const char* menuKeys = "efimsyhEFIMSYH";
constexpr std::int16_t menuChoices = 7;

enum MenuChoice : std::int16_t {
  exitChoice,
  fileChoice,
  inputChoice,
  averagingChoice,
  startChoice,
  yScaleChoice,
  peakHoldChoice
};

std::int16_t selectMenuKey() {
  return static_cast<std::int16_t>(selectKey(menuKeys) % menuChoices);
}

void runMenuAction(std::int16_t choice, PeakHold& hold) {
  switch (choice) {
    case fileChoice:
      fileMenu(hold);
      break;
    case inputChoice:
      inputMenu(false, hold);
      break;
    case averagingChoice:
      averagingMenu(false);
      break;
    case startChoice:
      runMeasurement(hold);
      break;
    case yScaleChoice:
      yScaleMenu(hold);
      break;
    case peakHoldChoice:
      switchPeakHold(hold);
      break;
    default:
      break;
  }
}

}  // namespace

void mainMenu(PeakHold& hold) {
  for (std::int16_t choice = selectMenuKey(); choice != exitChoice; choice = selectMenuKey()) {
    runMenuAction(choice, hold);
    showCommandLine(mainPrompt);
  }
}

int korvanMain(int argc, char** argv) {
  PeakHold hold;
  runStartUp(argc, argv, hold);
  mainMenu(hold);
  runExitPath();
  return 0;
}
