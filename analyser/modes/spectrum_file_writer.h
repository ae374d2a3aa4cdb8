#pragma once
// Writes the spectrum on screen as an .OCT data file: the header lines of the
// measurement setup, then one line per band of the current band range.
#include <string>

// Creates (or replaces) path and writes the current setup and spectrum with
// title on its second line. Changes no state; a file that cannot be created
// gets nothing written.
// The bytes go beside the old file and are renamed over it, so a failed write
// leaves the old file as it was; the failure is shown on the command line
// ("File %s cannot be written! Continue with <RETURN>").
void writeSpectrumFile(const char* path, const char* title);

// The whole file as writeSpectrumFile writes it, CR LF line ends included.
std::string spectrumFileText(const char* title);

// The decimals of a band's frequency in the file: two below 100 Hz, one up
// to 1000 Hz, none above.
int frequencyDecimals(double frequency);
