#pragma once
// A measurement microphone's correction file: text lines of frequency in Hz
// and correction in dB, read once and interpolated at the band centres.
#include <string>
#include <vector>

struct MicCorrection {
  std::string name;               // as typed; empty while no file corrects
  std::vector<double> frequency;  // Hz, rising
  std::vector<double> db;
};

// Reads the file name (found whatever its case) into correction. A line
// that does not start with a number (a comment, a quoted header, a column
// header) is skipped; a line that does holds the frequency and the
// correction, anything after them ignored. Its fields are separated by
// blanks, TABs or ';', a comma inside a number then a decimal comma; a line
// without TAB and ';' whose first comma ends its first field ("63,-0.25",
// "125 , 0.5") is separated by its commas. A UTF-8 byte-order mark is
// skipped; lines end with LF, CR LF or CR. Returns "" when the file gives at
// least two lines of rising frequencies, else the message naming the file
// (and the line, by number and text), correction then unchanged.
std::string readMicCorrection(const std::string& name, MicCorrection& correction);
// The same for the file's text, read already.
std::string readMicCorrectionText(const std::string& name, const std::string& text,
                                  MicCorrection& correction);

// The correction at frequency: linear over log frequency between the file's
// lines, held at its end values outside them; 0 without a file.
double correctionAt(const MicCorrection& correction, double frequency);
