/*
 * The path without its last four characters becomes a ten-character name field behind a
 * ten-character prefix, so the title starts at column 20 however long or short the name is.
 */
#include "analyser/modes/spectrum_file_label.h"

#include <cstring>

namespace {
constexpr std::size_t nameFieldLength = 10;
constexpr std::size_t extensionLength = 4;  // ".OCT"
}  // namespace

std::string fileLabelText(std::int16_t kind, const char* path, const std::string& title) {
  const std::size_t pathLength = std::strlen(path);
  std::string name(path, pathLength > extensionLength ? pathLength - extensionLength : 0);
  name.resize(nameFieldLength, ' ');
  std::string label = (kind == 1 ? "CompFile: " : "RefFile : ") + name + title;
  if (label.size() > fileLabelLength) label.resize(fileLabelLength);
  return label;
}
