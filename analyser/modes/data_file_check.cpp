/*
 * Guards data files before use: a file to read is left open in one shared handle, a file to write
 * is only probed and asked about.
 */
#include "analyser/modes/data_file_check.h"

#include <cstdio>

#include "analyser/key_dialogue.h"
#include "analyser/modes/file_message.h"
#include "platform/bounded_file.h"

std::FILE* currentDataFile = nullptr;

std::int16_t checkDataFileToRead(const char* path) {
  // Closes a file still open from an earlier check before its handle is overwritten.
  closeDataFile();
  currentDataFile = openBoundedFile(path);
  if (currentDataFile) return 1;
  showFileMessage("File %s not found! Continue with <RETURN>", path);
  return 0;
}

std::int16_t checkDataFileToWrite(const char* path, const MenuKeyActions& actions) {
  if (!fileOpensForReading(path)) return 0;
  showFileText("File %s already exists! Overwrite [Y/N]?", path);
  // 'N' has index 3, and 3 % 2 gives 1, declined.
  return selectKey("ynYN", actions) % 2;
}

void closeDataFile() {
  if (currentDataFile) std::fclose(currentDataFile);
  currentDataFile = nullptr;
}
