#pragma once
// The lines of a DOS text file a program wrote.
#include <string>
#include <vector>

// Split at CR LF; a last line without its CR LF is kept with "<no line end>"
// behind it, so that a check of the line fails.
inline std::vector<std::string> dosTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start) + "<no line end>");
  return lines;
}
