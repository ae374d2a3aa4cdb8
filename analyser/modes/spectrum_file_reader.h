#pragma once
// Reads an .OCT data file back as a compare curve (kind 1) or as a reference
// spectrum (kind 2): its header lines checked against the current setup,
// its band lines, and its label above the control panel.
#include <cstddef>
#include <cstdint>

constexpr std::size_t fileLabelLength = 80;
// The rows of the compare and the reference file's labels, left-aligned at x 0.
constexpr int compareLabelRow = 415;
constexpr int referenceLabelRow = 401;

// The display line of the last accepted file: "CompFile: " or "RefFile : ",
// the 10-character name field, then the title; at most 80 characters.
extern char fileLabel[81];

// Reads the file that checkDataFile(path, 0) left open as currentDataFile.
// 0 accepted; 1 not a proper data file; 2 unknown result type; 4 a reference
// file with a coarser band resolution. A refused file changes nothing.
// Without an open file there is nothing to read: 1, and nothing changes.
std::int16_t readSpectrumFile(const char* path, std::int16_t kind);
