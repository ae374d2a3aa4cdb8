/*
 * Reads data files line by line with a length limit, and builds the text of a file to write line
 * by line in a string.
 */
#include "analyser/modes/data_file_line.h"

#include <cstdarg>

bool readDataFileLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    // One character beyond the limit is kept, so a cut line shows as 256 characters, while 255
    // characters and a CR still fit whole.
    if (line.size() <= dataFileLineLimit) line.push_back(static_cast<char>(c));
  }
  // The CR of a CR LF, or the last character of a cut line.
  if (!line.empty() && (line.back() == '\r' || line.size() > dataFileLineLimit)) line.pop_back();
  return true;
}

void appendDataFileLine(std::string& text, const char* format, ...) {
  va_list arguments, again;
  va_start(arguments, format);
  // The measuring pass uses up the first list, so the writing pass needs its own copy.
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length > 0) {
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, again);
    text.resize(start + static_cast<std::size_t>(length));
  }
  va_end(again);
  text += "\r\n";
}
