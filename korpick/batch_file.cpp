#include "korpick/batch_file.h"

#include <string>

#include "korpick/data_set_list.h"
#include "platform/replace_file.h"

namespace {

constexpr const char* batchFileName = "disp.bat";

// Two blanks and the file name in 12 characters. A name shorter than four
// characters has a name field shorter than 14; blanks stand in for it so
// the title never gets into the command.
std::string nameArgument(int index) {
  std::string& entry = dataSets.entry[index];
  entry[0] = ' ';
  entry.resize(2 + dataSets.nameWidth[index]);
  entry.resize(nameFieldLength, ' ');
  return entry;
}

}  // namespace

int writeBatchFile() {
  std::string command = "KORSHOW ";
  for (int index = 0; index <= dataSets.lastIndex; ++index) {
    if (dataSets.entry[index][0] == '*') command += nameArgument(index);
  }
  // No line end: the file is exactly the one command.
  return replaceFile(batchFileName, command) ? 0 : 1;
}
