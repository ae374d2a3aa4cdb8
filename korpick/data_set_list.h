#pragma once
// The data sets KORPICK offers: the valid spectrum files named in octlist,
// each as the text of its screen row, and the state of the selection screen.
#include <climits>
#include <string>

constexpr int maxDataSets = 80;
// A line of octlist names a file as the system takes it: a name of up to 255
// bytes, in a path of up to PATH_MAX with its terminator.
constexpr std::size_t listedNameLength = PATH_MAX - 1;
constexpr std::size_t dataSetEntryLength = 254;  // a 255-character slot
constexpr int nameFieldLength = 14;
constexpr std::size_t titleLength = 64;
constexpr int visibleDataSets = 21;  // rows 3 to 23

// Mark ('*' or blank), blank, the name field and the title.
using DataSetEntry = std::string;

struct DataSetList {
  DataSetEntry entry[maxDataSets];
  // Characters of the name field on screen: 14, or fewer for a name of
  // fewer than six characters.
  int nameWidth[maxDataSets] = {};
  int lastIndex = -1;
  int topIndex = 0;     // entry on row 3
  int bottomIndex = 0;  // entry on the last list row shown
  int cursorIndex = 0;  // the highlighted entry
  int selectedCount = 0;
};

extern DataSetList dataSets;

// Reads octlist and the first two lines of every file it names. 0 when
// there is at least one data set; 1 after a message and a key press.
int loadDataSetList();
