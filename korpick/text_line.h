#pragma once
// Reading DOS text files a line at a time: CR LF or LF ends a line, and a
// line is kept to the length of the slot it goes into.
#include <cstdio>
#include <string>

enum TextLineResult {
  noLine = 0,       // the file had ended
  endedLine = 1,    // a line with its line end
  unendedLine = 2,  // the last line of the file, without a line end
};

// Reads one line into line without its line end; characters past maxLength
// are skipped up to the line end.
TextLineResult readTextLine(std::FILE* file, std::string& line, std::size_t maxLength);
