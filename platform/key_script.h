#pragma once
// The key script of automated runs (KOR_KEYS): characters stand for
// themselves, {NAME} for a key without a character ({ENTER}, {ESC}, {BS},
// {TAB}, {UP}, {DOWN}, {LEFT}, {RIGHT}, {HOME}, {END}, {PGUP}, {PGDN},
// {INS}, {DEL}, {F1} ... {F10}), {WAIT:MS} holds the next key back for MS
// milliseconds of emulated time, {SNAP:PATH.png} takes a snapshot of the
// screen when the script reaches it, {CLICK:X:Y} is a click of the left
// mouse button at the picture point (X, Y) of 640 x 480, {WHEEL:N} N notches
// of the mouse wheel (away from the user positive), {{ is a '{'. Line ends are not keys
// (a script file may be split into lines); non-ASCII characters in UTF-8
// stand for their code page 437 byte.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mouse_event.h"

struct KeyScriptStep {
  enum Kind { key, wait, snapshot, mouse } kind = key;
  std::uint8_t byte = 0;           // key: one DOS byte (an extended key is two steps)
  std::uint64_t milliseconds = 0;  // wait
  std::string path;                // snapshot
  MouseEvent event;                // mouse
};

// Turns script into steps; returns "" or a message naming what is wrong.
std::string parseKeyScript(const std::string& script, std::vector<KeyScriptStep>& steps);
