#include "analyser/shell/menu_key_actions.h"

#include "analyser/screen/info_box.h"
#include "analyser/screen/level_acquisition.h"
#include "analyser/screen/main_screen.h"
#include "platform/keyboard.h"

namespace {

// Runs the level meter until a key is waiting. A block that did not land
// has already been reported; the meter then rests until the next key, so
// a silent card cannot keep the user from the menu.
void meterUntilKey() {
  while (!keyWaiting())
    if (!acquireWithLevel(1024)) return;
}

}  // namespace

MenuKeyActions menuKeyActionsFor(PeakHold& hold) {
  return {meterUntilKey, [&hold] { showInfoBox([&hold] { drawMainScreen(hold); }); }};
}
