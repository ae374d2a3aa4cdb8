#pragma once
// The keyboard: a key script (KOR_KEYS), the SDL window or the terminal.
// Keys are bytes as DOS delivers them; an extended key is 0 followed by
// its scan code.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/mouse_event.h"
#include "platform/window_key_queue.h"

bool keyWaiting();
std::uint8_t readKeyByte();  // waits; ends the program when no key can come
// Waits for the next key or mouse event (a click, a wheel turn): true with
// event set for a mouse event, false when a key is there for readKeyByte.
// The other readers pass mouse events by.
bool waitForKeyOrMouse(MouseEvent& event);
// One whole key: the character, or 0 for an extended key, whose scan code is
// read as well so that it cannot pass for a character.
std::uint8_t readWholeKey();

// Key script: the KOR_KEYS form ({ENTER}, {F1}, {WAIT:MS}, {SNAP:PATH}, {{ ...),
// or @FILE for a regular file of at most keyScriptFileLimit bytes holding it;
// an empty one is none, and the keys come from the window or the terminal.
// Either way no key read before is left. Returns an empty string when the
// script is good, else what is wrong (and the keyboard stays as it was).
constexpr std::size_t keyScriptFileLimit = 1 << 20;
std::string useKeyScript(const std::string& script);
bool keyScriptInUse();
