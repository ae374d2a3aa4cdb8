/*
 * Keeps the sensitivity as one key and value line in a text file, which writing replaces as a
 * whole.
 */
#include "korshow/sensitivity_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "analyser/modes/data_file_line.h"
#include "platform/replace_file.h"

namespace {

constexpr const char* sensitivityKey = "MicSensitivity[mV/Pa]=";

}  // namespace

double readSensitivity() {
  std::FILE* file = std::fopen(sensitivityFileName, "rb");
  if (file == nullptr) return 0.0;
  double sensitivity = 0.0;
  const std::string key = sensitivityKey;
  for (std::string line; readDataFileLine(file, line);) {
    // The last line with the key wins. atof gives 0 for text that is no number, which then counts
    // as no sensitivity.
    if (line.compare(0, key.size(), key) == 0) sensitivity = std::atof(line.c_str() + key.size());
  }
  std::fclose(file);
  return sensitivity > 0.0 ? sensitivity : 0.0;
}

bool writeSensitivity(double millivoltsPerPascal) {
  std::string text;
  appendDataFileLine(text, "%s%.4f", sensitivityKey, millivoltsPerPascal);
  return replaceFile(sensitivityFileName, text);
}
