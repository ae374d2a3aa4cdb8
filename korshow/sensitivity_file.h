#pragma once
// KORSHOW.DEF: the microphone's sensitivity, kept for the next start.

constexpr const char* sensitivityFileName = "KORSHOW.DEF";

// The sensitivity in mV/Pa the file holds, 0 when there is none.
double readSensitivity();
// Writes it (DOS text, beside the old file and renamed over it); false when
// it could not be written.
bool writeSensitivity(double millivoltsPerPascal);
