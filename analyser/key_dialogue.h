#pragma once
// The key dialogue: menu keys, entry fields and the waits for RETURN.
#include <cstdint>
#include <functional>

#include "analyser/file_name_character.h"

constexpr std::int16_t fileNameChars = 0;
constexpr std::int16_t numberChars = 1;
constexpr std::int16_t textChars = 2;

extern std::uint8_t lastKey;
extern char textEntryBuffer[80];

// What a menu does while it waits for its key, and a wait for RETURN with
// the meter: meterUntilKey returns once a key is waiting (or earlier, when
// the meter has to rest); infoKey is what '?' does in a menu. The program
// builds them and hands them down to its menus; unset, the waits are plain
// and '?' is passed over.
struct MenuKeyActions {
  void (*meterUntilKey)() = nullptr;
  std::function<void()> infoKey;
};

void readKey();
std::int16_t selectKey(const char* keys, const MenuKeyActions& actions);
std::int16_t classifyKey(std::int16_t charClass);
double enterNumber(double min, double max, std::int16_t x, std::int16_t y, std::int16_t width);
void enterText(std::int16_t x, std::int16_t y, std::int16_t maxLength, std::int16_t charClass);
// A message's wait: every key but RETURN is ignored.
void waitForReturn();
// The same while the level meter runs, so that the user can set the signal.
void waitForReturnWithMeter(const MenuKeyActions& actions);
// The adjusters' key set "+-r" with RETURN in place of the r.
const char* adjusterKeys();
