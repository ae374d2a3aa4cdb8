/*
 * Opens a file that must exist and leaves it in the one shared handle, or asks before an existing
 * file is overwritten; 0 stops a reader but lets a writer go on.
 */
#include "analyser/modes/data_file_check.h"

#include <cstdio>

#include "analyser/key_dialogue.h"
#include "analyser/modes/file_message.h"
#include "platform/bounded_file.h"

std::FILE* currentDataFile = nullptr;

namespace {

std::int16_t fileMustExist(const char* path) {
  // An earlier file still open would lose its only handle here.
  closeDataFile();
  currentDataFile = openBoundedFile(path);
  if (currentDataFile) return 1;
  showFileMessage("File %s not found! Continue with <RETURN>", path);
  return 0;
}

std::int16_t mayOverwrite(const char* path) {
  if (!fileOpensForReading(path)) return 0;
  showFileText("File %s already exists! Overwrite [Y/N]?", path);
  // y and Y stand at even positions and give 0, n and N at odd ones give 1.
  return selectKey("ynYN") % 2;
}

}  // namespace

std::int16_t checkDataFile(const char* path, std::int16_t mode) {
  return mode == 0 ? fileMustExist(path) : mayOverwrite(path);
}

void closeDataFile() {
  if (currentDataFile) std::fclose(currentDataFile);
  currentDataFile = nullptr;
}
