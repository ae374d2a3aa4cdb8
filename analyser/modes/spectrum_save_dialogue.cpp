#include "analyser/modes/spectrum_save_dialogue.h"

#include <cstdio>

#include "analyser/key_dialogue.h"
#include "analyser/modes/data_file_check.h"
#include "analyser/modes/file_message.h"
#include "analyser/text_fields.h"

namespace {

constexpr const char* namePrompt = "Please input filename without extension (max. 8 characters):";
constexpr int commandLineY = 479;
constexpr int nameFieldX = 560;
constexpr int nameLength = 8;
constexpr int titleFieldX = 128;
constexpr int titleLength = 61;

}  // namespace

void enterSpectrumFileName() {
  showCommandLine(namePrompt);
  enterText(nameFieldX, commandLineY, nameLength, fileNameChars);
}

bool askSpectrumFileToSave(char (&path)[dataFilePathSize], char (&title)[spectrumTitleSize],
                           const MenuKeyActions& actions) {
  enterSpectrumFileName();
  dataFilePath(textEntryBuffer, path);
  // A name of nothing but the extension is no file of the analyser's naming
  // (DOS could not create it) and would be hidden here.
  if (textEntryBuffer[0] == '\0') {
    showFileMessage("File %s cannot be written! Continue with <RETURN>", path);
    return false;
  }
  if (checkDataFileToWrite(path, actions) != 0) return false;
  showCommandLine("Title:");
  enterText(titleFieldX, commandLineY, titleLength, textChars);
  std::snprintf(title, sizeof title, "%s", textEntryBuffer);
  return true;
}
