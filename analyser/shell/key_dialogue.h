#pragma once
// The key dialogue: menu keys, entry fields and the waits for RETURN.
#include <cstdint>

#include "analyser/file_name_character.h"

constexpr std::int16_t fileNameChars = 0;
constexpr std::int16_t numberChars = 1;
constexpr std::int16_t textChars = 2;

extern std::uint8_t lastKey;
extern char textEntryBuffer[80];

void readKey();
std::int16_t selectKey(const char* keys);
std::int16_t classifyKey(std::int16_t charClass);
double enterNumber(double min, double max, std::int16_t x, std::int16_t y, std::int16_t width);
void enterText(std::int16_t x, std::int16_t y, std::int16_t maxLength, std::int16_t charClass);
void waitForReturn(std::int16_t withMeter);
// The adjusters' key set "+-r" with RETURN in place of the r.
const char* adjusterKeys();
