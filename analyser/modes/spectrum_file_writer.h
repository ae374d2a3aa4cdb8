#pragma once
// Writes the spectrum on screen as an .OCT data file: the header lines of the
// measurement setup, then one line per band of the current band range.

// Creates (or replaces) path and writes the current setup and spectrum with
// title on its second line. Changes no state; a file that cannot be created
// gets nothing written.
void writeSpectrumFile(const char* path, const char* title);
