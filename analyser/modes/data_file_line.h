#pragma once
// One line of a DOS text data file: CR LF ends it when written; CR LF or LF
// alone ends it when read.
#include <cstdio>
#include <string>

// The longest line kept; the rest of a longer line is read and dropped, so
// that one long line never turns into several.
constexpr std::size_t dataFileLineLimit = 255;

// Reads the next line into line, without its line end (a CR before the LF
// is dropped). A last line without a line end counts; false at the end of
// the file.
bool readDataFileLine(std::FILE* file, std::string& line);

// Appends the formatted line, whatever its length, and CR LF to text.
void appendDataFileLine(std::string& text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
