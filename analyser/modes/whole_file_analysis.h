#pragma once
// Whole recordings measured as KORVAN measures its line input: the sound
// file on the emulated card's line input (its first channel, at the card's
// rate through the jack's converter), recorded without a gap from its first
// to its last sample at the current setup (sampleRate, blockSize,
// bandsPerDecade, window), every sample through the sound level meter and
// every whole block through the analysis, averaged over the whole file.
// Writes NAME.OCT (the average spectrum as File/Save writes it, titled with
// the file's name) and NAME.LEV (the level log) into the current folder,
// NAME being the file's name without its folder and extension.
#include <string>

struct WholeFileOptions {
  double periodSeconds = 1.0;       // the log's rows
  double sensitivityMvPerPa = 0.0;  // 0: none known, levels in the spectrum's unit
};

// The header of the table on standard output, without a line end.
std::string wholeFileTableHeader();
// Measures path; "" and its table line (no line end) in row, or what went wrong.
std::string analyseWholeFile(const std::string& path, const WholeFileOptions& options,
                             std::string& row);
// NAME of path.
std::string wholeFileBaseName(const std::string& path);
