#pragma once
// KORSHOW.DEF: the microphone's sensitivity and correction file, kept for
// the next start.
#include <string>

constexpr const char* showSettingsFileName = "KORSHOW.DEF";

struct ShowSettings {
  double sensitivity = 0.0;    // mV/Pa, 0 when there is none
  std::string correctionFile;  // empty when there is none
};

// What the file holds; what it lacks stays at its default.
ShowSettings readShowSettings();
// Writes the settings that are set (DOS text, beside the old file and renamed
// over it); false when it could not be written.
bool writeShowSettings(const ShowSettings& settings);
