#include "analyser/modes/data_file_line.h"

bool readDataFileLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (line.size() <= dataFileLineLimit) line.push_back(static_cast<char>(c));
  }
  // The CR of a CR LF, or the last character of a cut line.
  if (!line.empty() && (line.back() == '\r' || line.size() > dataFileLineLimit)) line.pop_back();
  return true;
}
