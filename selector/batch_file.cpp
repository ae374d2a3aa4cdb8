#include "selector/batch_file.h"

#include <cstdio>
#include <string>

#include "selector/data_set_list.h"

namespace {

constexpr const char* batchFileName = "disp.bat";
constexpr const char* batchTempName = "disp.bat.tmp";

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

bool writeWhole(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int writeBatchFile() {
  std::string command = "KORSHOW ";
  for (int index = 0; index <= dataSets.lastIndex; ++index) {
    if (dataSets.entry[index][0] == '*') command += nameArgument(index);
  }
  // No line end: the file is exactly the one command.
  if (!writeWhole(batchTempName, command) || std::rename(batchTempName, batchFileName) != 0) {
    std::remove(batchTempName);
    return 1;
  }
  return 0;
}
