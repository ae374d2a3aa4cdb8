#pragma once
// The display line of a loaded data file, shown above the control panel.
#include <cstdint>
#include <string>

constexpr std::size_t fileLabelLength = 80;
// The rows of the two labels, left-aligned at x 0.
constexpr int compareLabelRow = 415;
constexpr int referenceLabelRow = 401;

// "CompFile: " (kind 1) or "RefFile : " (kind 2), the name field (path
// without its four-character extension, padded with blanks or cut to 10
// characters), then title; cut to 80 characters.
std::string fileLabelText(std::int16_t kind, const char* path, const std::string& title);
