#include "korpick/text_line.h"

TextLineResult readTextLine(std::FILE* file, std::string& line, std::size_t maxLength) {
  line.clear();
  bool anything = false;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    anything = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > maxLength) line.resize(maxLength);
      return endedLine;
    }
    // One more than the slot, so a CR at the cut still goes with the line end.
    if (line.size() <= maxLength) line += static_cast<char>(c);
  }
  if (line.size() > maxLength) line.resize(maxLength);
  return anything ? unendedLine : noLine;
}
