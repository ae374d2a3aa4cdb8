/*
 * Shows the prompt first, then hands control to the metered wait.
 */
#include "analyser/modes/mode_prompt.h"

#include "analyser/key_dialogue.h"
#include "analyser/text_fields.h"

void promptWithMeter(const char* text, const MenuKeyActions& actions) {
  showCommandLine(text);
  waitForReturnWithMeter(actions);
}
