#pragma once
// Folders of spectrum files for running KORPICK, and reading its screen.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace korpick {

constexpr const char* header = "#This file contains data created by KORVAN.EXE";

// A data file of the analyser with the given title, as KORVAN writes it.
inline std::string dataFile(const std::string& title) {
  return std::string(header) + "\r\nTitle\t" + title + "\r\nx-axis\tHz\r\n1000\t-20.5\r\n";
}

// octlist naming the files, each line with CR LF.
inline std::string listOf(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += name + "\r\n";
  return list;
}

// The name of the n-th numbered file: F001.OCT, F002.OCT ...
inline std::string numberedName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "F%03d.OCT", n);
  return name;
}

// Names F001.OCT, F002.OCT ... with titles "Messung 1", "Messung 2" ..., listed in octlist.
inline std::vector<std::string> writeNumberedFiles(const WorkFolder& folder, int count) {
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) {
    const std::string name = numberedName(n);
    folder.write(name, dataFile("Messung " + std::to_string(n)));
    names.push_back(name);
  }
  folder.write("octlist", listOf(names));
  return names;
}

inline ProgramResult run(const WorkFolder& folder, const std::string& keys) {
  return runProgramIn(folder, KORPICK_BIN, {}, {{"KOR_KEYS", keys}});
}

inline std::string repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

inline std::string trimmed(std::string row) {
  return withoutTrailingBlanks(std::move(row));
}

// Rows 1..25 as [1]..[25], trailing blanks removed.
inline std::vector<std::string> rows(const ProgramResult& result) {
  std::vector<std::string> all{""};
  for (const std::string& row : result.screenRows()) all.push_back(trimmed(row));
  return all;
}

// The attribute map of row (1..25).
inline std::string attributeRow(const ProgramResult& result, int row) {
  std::size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r)
    at = result.attributes.find('\n', at) + 1;
  return result.attributes.substr(at, 80);
}

// The entry row of a listed file as the screen shows it.
inline std::string entryRow(const std::string& name, const std::string& title, char mark = ' ') {
  return trimmed(std::string(1, mark) + " " + (name + "        ").substr(0, 14) + title);
}

}  // namespace korpick
