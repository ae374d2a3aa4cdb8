/*
 * Builds the list of selectable spectrum files in the shared dataSets. loadDataSetList takes names
 * from octlist one by one, has readDataFileTitle check the first two lines of each file, and lets
 * storeDataSet turn the accepted ones into screen rows. Only when at least one was stored does it
 * set the window and the cursor.
 */
#include "korpick/data_set_list.h"

#include <cstdio>

#include "korpick/text_line.h"
#include "platform/bounded_file.h"
#include "platform/console.h"
#include "platform/dos_name.h"
#include "platform/keyboard.h"

DataSetList dataSets;

namespace {

constexpr const char* listFileName = "octlist";
constexpr const char* dataFileHeader = "#This file contains data created by KORVAN.EXE";

// Code page 437: \x94 is o-umlaut, \x81 u-umlaut, \x84 a-umlaut.
constexpr const char* noListMessage =
    "Kann Datei OCTLIST nicht \x94"
    "ffnen. Weiter mit beliebiger Taste.\n";
constexpr const char* noDataSetMessage =
    "Keine g\x81"
    "ltigen Datens\x84"
    "tze gefunden! Weiter mit beliebiger Taste.\n";

int giveUp(const char* message) {
  consoleWrite(message);
  readWholeKey();
  return 1;
}

// The title of a data file of the analyser: false when the file is none.
bool readDataFileTitle(const std::string& name, std::string& title) {
  std::FILE* file = openBoundedFile(dosFileName(name).c_str());
  if (file == nullptr) return false;
  std::string line;
  bool valid = readTextLine(file, line, dataSetEntryLength) != noLine && line == dataFileHeader;
  if (valid) valid = readTextLine(file, line, dataSetEntryLength) != noLine;
  std::fclose(file);
  // For "Title Probe 1" wordEnd is 5 and the title becomes "Probe 1"; a bare "Title" is accepted
  // with an empty title.
  const std::size_t wordEnd = line.find_first_of(" \t");
  if (!valid || line.substr(0, wordEnd) != "Title") return false;
  title = wordEnd == std::string::npos ? "" : line.substr(wordEnd + 1, titleLength);
  return true;
}

// The first blank is the place of the mark. The name "AB" gives a field of 10 characters, six or
// more characters fill all 14, and a longer name is cut there.
void storeDataSet(int index, const std::string& name, const std::string& title) {
  const std::string field = (name + "        ").substr(0, nameFieldLength);
  dataSets.entry[index] = "  " + field + title;
  dataSets.nameWidth[index] = static_cast<int>(field.size());
}

}  // namespace

int loadDataSetList() {
  std::FILE* list = openBoundedFile(dosFileName(listFileName).c_str());
  if (list == nullptr) return giveUp(noListMessage);
  int count = 0;
  std::string name;
  // The list holds 80 data sets; what octlist names beyond them is not read.
  while (count < maxDataSets && readTextLine(list, name, listedNameLength) == endedLine) {
    std::string title;
    // count moves on only for an accepted file, so the entries have no gaps.
    if (readDataFileTitle(name, title)) storeDataSet(count++, name, title);
  }
  std::fclose(list);
  if (count == 0) return giveUp(noDataSetMessage);
  dataSets.lastIndex = count - 1;
  dataSets.topIndex = 0;
  // With 5 data sets the last one shown is index 4, with 80 it is index 20.
  dataSets.bottomIndex =
      dataSets.lastIndex < visibleDataSets - 1 ? dataSets.lastIndex : visibleDataSets - 1;
  dataSets.cursorIndex = 0;
  return 0;
}
