/*
 * Delivers key bytes and mouse events from the source the run has. The readers refresh the display
 * and look at the window's queues first, then turn to the key script if one is in use, and
 * otherwise to the terminal or the window. They share one keyboard state, which useKeyScript
 * replaces as a whole. Waits in a script run on emulated time, while waiting for a person sleeps
 * in short real intervals. When the script has run out, or a key is asked for and no source
 * exists, the program ends.
 */
#include "platform/keyboard.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

#include "emulator/machine.h"
#include "platform/bounded_file.h"
#include "platform/display.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"
#include "platform/window_key_queue.h"

namespace {

// An escape sequence arrives in one burst; a lone ESC followed by nothing
// for this long is the ESC key.
constexpr int escapeSequenceWaitMs = 25;
// The longest sleep of a blocking read between two polls.
constexpr int blockingPollMs = 10;
// A program that asks for a key that can never come ends with this code.
constexpr int noKeyExitCode = 3;

// holdUntil, in emulated microseconds, has a meaning only while holding is true. nextStep points
// at the first step not yet used up.
struct KeyboardState {
  bool scriptInUse = false;
  std::vector<KeyScriptStep> script;
  std::size_t nextStep = 0;
  bool holding = false;  // the wait at nextStep has started
  std::uint64_t holdUntil = 0;
  std::deque<std::uint8_t> terminalKeys;
  std::string terminalInput;  // bytes from the terminal not yet decoded
};

KeyboardState keyboard;

[[noreturn]] void endForLackOfKeys() {
  std::fputs(keyboard.scriptInUse ? "key script exhausted\n"
                                  : "no key can come: KOR_KEYS gives no key script and stdin "
                                    "is not a terminal\n",
             stderr);
  endProgram(noKeyExitCode);
}

enum class ScriptState { keyReady, mouseReady, holding, exhausted };

// Whether the reader takes mouse events; one that does not passes them by.
enum class MouseUse { passedBy, taken };

// Runs the script up to its next key (or mouse event, when taken): takes the
// snapshots on the way and lets the waits pass as emulated time passes.
ScriptState advanceScript(MouseUse mouse) {
  while (keyboard.nextStep < keyboard.script.size()) {
    const KeyScriptStep& step = keyboard.script[keyboard.nextStep];
    // A key, like a mouse event that is taken, stays at nextStep; the caller that uses it moves
    // on. keyWaiting can thus ask repeatedly without losing the key.
    if (step.kind == KeyScriptStep::key) return ScriptState::keyReady;
    if (step.kind == KeyScriptStep::mouse) {
      if (mouse == MouseUse::taken) return ScriptState::mouseReady;
      ++keyboard.nextStep;
      continue;
    }
    if (step.kind == KeyScriptStep::snapshot) {
      // A snapshot that fails is reported but does not stop the script.
      if (!displaySnapshot(step.path)) {
        std::fprintf(stderr, "snapshot %s could not be written\n", step.path.c_str());
      }
      ++keyboard.nextStep;
      continue;
    }
    const std::uint64_t now = emulatedMicroseconds();
    // The end of the wait is fixed when the script first reaches it, so that later polls do not
    // prolong it. {WAIT:500} reached at 2000000 microseconds holds until 2500000.
    if (!keyboard.holding) {
      keyboard.holding = true;
      keyboard.holdUntil = now + step.milliseconds * 1000;
    }
    if (now < keyboard.holdUntil) return ScriptState::holding;
    keyboard.holding = false;
    ++keyboard.nextStep;
  }
  return ScriptState::exhausted;
}

// The queue must not be empty. The item is copied out first because pop_front destroys it.
template <typename Item>
Item takeFront(std::deque<Item>& queue) {
  const Item item = queue.front();
  queue.pop_front();
  return item;
}

// True when input ends inside an escape sequence (or with a lone ESC).
bool escapeSequenceCutOff(const std::string& input) {
  // Only the text after the last ESC matters. "[1;5" counts as cut off, since its bytes after the
  // '[' all lie in 0x20 to 0x3F; once a final letter such as 'C' follows, the sequence is complete
  // and the answer is false.
  const std::size_t escape = input.rfind('\x1b');
  if (escape == std::string::npos) return false;
  const std::string rest = input.substr(escape + 1);
  if (rest.empty() || rest == "O" || rest == "[[") return true;
  if (rest[0] != '[') return false;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] < 0x20 || rest[i] > 0x3F) return false;
  }
  return true;
}

// Moves what the terminal has sent into terminalKeys; waits up to waitMs for it.
void collectTerminalKeys(int waitMs) {
  terminalEnterRawMode();
  if (terminalReadBytes(keyboard.terminalInput, waitMs) == 0) return;
  // Takes the rest of the burst without waiting, so that the check below sees all that has
  // arrived.
  while (terminalReadBytes(keyboard.terminalInput, 0) > 0) {
  }
  // Each further read waits at most escapeSequenceWaitMs. When nothing more comes, the input is
  // decoded as it stands, which is how a lone ESC gets through.
  while (escapeSequenceCutOff(keyboard.terminalInput) &&
         terminalReadBytes(keyboard.terminalInput, escapeSequenceWaitMs) > 0) {
  }
  std::size_t at = 0;
  while (at < keyboard.terminalInput.size()) {
    const DosKey key = decodeTerminalKey(keyboard.terminalInput, at);
    // Both bytes of an extended key are queued together, so a reader that got the 0 finds the scan
    // code next.
    for (int i = 0; i < key.count; ++i) keyboard.terminalKeys.push_back(key.bytes[i]);
  }
  keyboard.terminalInput.clear();
}

}  // namespace

bool keyWaiting() {
  displayRefresh();
  // Drops clicks and wheel turns made while the program asks only for keys; otherwise a later
  // waitForKeyOrMouse would return them.
  windowMouseQueue().clear();
  if (!windowKeyQueue().empty()) return true;
  if (keyboard.scriptInUse) {
    const ScriptState state = advanceScript(MouseUse::passedBy);
    // A program that polls in a loop would otherwise never finish, as the answer could only be
    // false from here on.
    if (state == ScriptState::exhausted) endForLackOfKeys();
    // During a wait the answer is false; unlike readKeyByte, this function does not move the
    // emulated clock to get past it.
    return state == ScriptState::keyReady;
  }
  if (terminalIsInput()) {
    if (keyboard.terminalKeys.empty()) collectTerminalKeys(0);
    return !keyboard.terminalKeys.empty();
  }
  // A key may still be pressed in the window, so having none now is not an end.
  if (displayIsWindow()) return false;
  endForLackOfKeys();
}

std::uint8_t readKeyByte() {
  for (;;) {
    displayRefresh();
    windowMouseQueue().clear();
    if (!windowKeyQueue().empty()) return takeFront(windowKeyQueue());
    if (keyboard.scriptInUse) {
      const ScriptState state = advanceScript(MouseUse::passedBy);
      if (state == ScriptState::exhausted) endForLackOfKeys();
      if (state == ScriptState::keyReady) return keyboard.script[keyboard.nextStep++].byte;
      // Only holding is left here, since passedBy never yields mouseReady. The rest of the wait is
      // added to emulated time instead of being slept through, and the loop asks the script again.
      advanceEmulatedTime(keyboard.holdUntil - emulatedMicroseconds());
    } else if (terminalIsInput()) {
      // The wait is kept short so that the loop soon returns to displayRefresh and the window's
      // keys.
      if (keyboard.terminalKeys.empty()) collectTerminalKeys(blockingPollMs);
      if (!keyboard.terminalKeys.empty()) return takeFront(keyboard.terminalKeys);
    } else if (displayIsWindow()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(blockingPollMs));
    } else {
      endForLackOfKeys();
    }
  }
}

bool waitForKeyOrMouse(MouseEvent& event) {
  for (;;) {
    displayRefresh();
    // Mouse events go before keys, so a click is returned first even if a key was pressed earlier.
    if (!windowMouseQueue().empty()) {
      event = takeFront(windowMouseQueue());
      return true;
    }
    if (!windowKeyQueue().empty()) return false;
    if (!keyboard.scriptInUse) {
      // Only a window has a mouse.
      if (!displayIsWindow()) return false;
      if (terminalIsInput()) {
        if (keyboard.terminalKeys.empty()) collectTerminalKeys(0);
        if (!keyboard.terminalKeys.empty()) return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(blockingPollMs));
      continue;
    }
    const ScriptState state = advanceScript(MouseUse::taken);
    if (state == ScriptState::exhausted) endForLackOfKeys();
    if (state == ScriptState::keyReady) return false;
    if (state == ScriptState::mouseReady) {
      event = keyboard.script[keyboard.nextStep++].event;
      return true;
    }
    advanceEmulatedTime(keyboard.holdUntil - emulatedMicroseconds());
  }
}

std::uint8_t readWholeKey() {
  const std::uint8_t key = readKeyByte();
  // The scan code is read and thrown away, so F1 returns just 0 and the next read starts at a new
  // key.
  if (key == 0) readKeyByte();
  return key;
}

std::string useKeyScript(const std::string& script) {
  std::string text = script;
  if (!script.empty() && script[0] == '@') {
    const std::string path = script.substr(1);
    switch (readBoundedFile(path, keyScriptFileLimit, text)) {
      case BoundedRead::read:
        break;
      case BoundedRead::cannotOpen:
        return "KOR_KEYS: cannot read the key script file " + path;
      case BoundedRead::notRegular:
        return "KOR_KEYS: the key script file " + path + " is not a regular file";
      case BoundedRead::tooLarge:
        return "KOR_KEYS: the key script file " + path + " is larger than " +
               std::to_string(keyScriptFileLimit) + " bytes";
    }
  }
  // Parsed into a local vector first, so that an error returns before the keyboard or the window's
  // queues are touched.
  std::vector<KeyScriptStep> steps;
  const std::string error = parseKeyScript(text, steps);
  if (!error.empty()) return error;
  // Also discards queued terminal keys and undecoded terminal bytes, as well as the position in
  // the old script.
  keyboard = KeyboardState{};
  windowKeyQueue().clear();
  windowMouseQueue().clear();
  keyboard.scriptInUse = !script.empty();
  keyboard.script = std::move(steps);
  return "";
}

bool keyScriptInUse() {
  return keyboard.scriptInUse;
}
