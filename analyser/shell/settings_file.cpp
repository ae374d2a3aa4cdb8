#include "analyser/shell/settings_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "analyser/analyser_setup.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/data_file_check.h"
#include "analyser/text_fields.h"
#include "platform/dos_name.h"
#include "platform/replace_file.h"
#include "soundcard/calibration_lookup.h"

namespace {

constexpr const char* settingsFileName = "KORVAN.DEF";

constexpr const char* commentBlock[] = {
    "#This file contains the default values for KORVAN.EXE",
    "#The following items can be preset:",
    "#",
    "#Item           allowed values",
    "#------------------------------",
    "#InputType      Line / Mic",
    "#InputLevel     0 to -X dB in steps of Y dB (depending on input and soundcard)",
    "#AverageType    Once / Continous",
    "#MaxAverages    1 / 2 / 4 / 8 / 16 / 32 / 64",
    "#FileType       None / Compare / Reference/ Comp/Ref",
    "#CompFileName   max. 8 character (without extension .OCT)",
    "#RefFileName    max. 8 character (without extension .OCT)",
    "#Y-AxisType     Linear / Logarithmic",
    "#Y-MaxValue     4 to 7 steps with 1/2/5/10..500 (lin) or 5/10/20 (log) per step",
    "#Y-MinValue     4 to 7 steps with 1/2/5/10..500 (lin) or 5/10/20 (log) per step",
    "#",
    "#The general form is:",
    "#Item=Value",
    "#If one of the items is not defined in this file, global defaults are taken",
    "#",
};

// A flag item is a word item of two words whose field reads any non-zero
// value as the second.
enum ItemKind { wordItem, flagItem, numberItem, nameItem };

// One item of the file: its key, how its value is written, and its field.
struct SettingsItem {
  const char* key;
  ItemKind kind;
  std::int16_t* number;                // word, flag and number items
  char* name;                          // name items
  std::span<const char* const> words;  // word and flag items
};

constexpr const char* inputWords[] = {"Line", "Mic"};
constexpr const char* averageWords[] = {"Continous", "Once"};
constexpr const char* fileWords[] = {"None", "Compare", "Reference", "Comp/Ref"};
constexpr const char* axisWords[] = {"Linear", "Logarithmic"};

// The items in the order they are written.
const SettingsItem items[] = {
    {"InputType", flagItem, &setup.inputIsMic, nullptr, inputWords},
    {"InputLevel", numberItem, &setup.inputLevel, nullptr, {}},
    {"AverageType", wordItem, &setup.averageOnce, nullptr, averageWords},
    {"MaxAverages", numberItem, &setup.maxAverages, nullptr, {}},
    {"FileType", wordItem, &setup.fileType, nullptr, fileWords},
    {"CompFileName", nameItem, nullptr, setup.compFileName, {}},
    {"RefFileName", nameItem, nullptr, setup.refFileName, {}},
    {"Y-AxisType", wordItem, &setup.yAxisLog, nullptr, axisWords},
    {"Y-MaxValue", numberItem, &setup.yMax, nullptr, {}},
    {"Y-MinValue", numberItem, &setup.yMin, nullptr, {}},
};

void setDefaults() {
  setup.inputIsMic = 0;
  setup.inputLevel = 0;
  setup.averageOnce = 1;
  setup.maxAverages = 8;
  setup.fileType = 0;
  setup.resultType = ResultType::autopower;
  setup.compFileName[0] = '\0';
  setup.refFileName[0] = '\0';
  setup.yAxisLog = 1;
  setup.yMin = -100;
  setup.yMax = 0;
}

// Absolute units only with a calibration file of this card type; the time
// view never uses one.
void checkCalibrationFile() {
  if (setup.triggerMode != TriggerMode::spectrum) return;
  const int titled = checkCalibrationTitle();
  if (titled >= 0) setup.calibrationActive = static_cast<std::int16_t>(titled);
}

// A stored name is used only as the file-name entry would have taken it:
// at most 8 characters of the file-name class, letters in capitals.
// Anything else becomes an empty name, so that a hand-edited file cannot
// point outside the current folder.
void copyFileName(char* field, const char* value) {
  field[0] = '\0';
  const std::size_t length = std::strlen(value);
  if (length > 8) return;
  char name[9] = {};
  for (std::size_t i = 0; i < length; ++i) {
    name[i] = static_cast<char>(fileNameCharacter(static_cast<std::uint8_t>(value[i])));
    if (name[i] == '\0') return;
  }
  std::memcpy(field, name, sizeof name);
}

// The value as atol reads it, taken as a 16-bit integer.
std::int16_t numberValue(const char* value) {
  return static_cast<std::int16_t>(std::strtol(value, nullptr, 10));
}

void setItem(const SettingsItem& item, const char* value) {
  switch (item.kind) {
    case wordItem:
    case flagItem:
      for (int i = 0; i < std::ssize(item.words); ++i) {
        if (std::strcmp(value, item.words[i]) == 0) *item.number = static_cast<std::int16_t>(i);
      }
      break;
    case numberItem:
      *item.number = numberValue(value);
      break;
    case nameItem:
      copyFileName(item.name, value);
      break;
  }
}

void stripLineEnd(char* text) {
  std::size_t n = std::strlen(text);
  if (n > 0 && text[n - 1] == '\n') text[--n] = '\0';
  if (n > 0 && text[n - 1] == '\r') text[--n] = '\0';
}

// key=value, compared exactly; lines without '=' and unknown keys do nothing.
void readSettingsLine(char* line) {
  char* equals = std::strchr(line, '=');
  if (!equals) return;
  *equals = '\0';
  char* value = equals + 1;
  stripLineEnd(value);
  for (const SettingsItem& item : items) {
    if (std::strcmp(line, item.key) == 0) setItem(item, value);
  }
}

void readSettingsFile(std::FILE* file) {
  char line[120];
  while (std::fgets(line, sizeof line, file)) readSettingsLine(line);
}

// The item's line, or an empty text when its field holds no listed word.
void formatItem(const SettingsItem& item, char* line, std::size_t size) {
  line[0] = '\0';
  switch (item.kind) {
    case wordItem:
    case flagItem: {
      int index = *item.number;
      if (item.kind == flagItem) index = index != 0 ? 1 : 0;
      if (index >= 0 && index < std::ssize(item.words)) {
        std::snprintf(line, size, "%s=%s", item.key, item.words[index]);
      }
      break;
    }
    case numberItem:
      std::snprintf(line, size, "%s=%d", item.key, *item.number);
      break;
    case nameItem:
      std::snprintf(line, size, "%s=%s", item.key, item.name);
      break;
  }
}

bool writeSettingsLines(std::FILE* file, const SettingsLineWriter& putLine) {
  for (const char* text : commentBlock) {
    if (!putLine(file, text)) return false;
  }
  for (const SettingsItem& item : items) {
    char line[40];
    formatItem(item, line, sizeof line);
    if (line[0] != '\0' && !putLine(file, line)) return false;
  }
  return true;
}

// 0 when KORVAN.DEF holds the current settings; otherwise the old file is
// left as it was.
int writeSettingsFile(const SettingsLineWriter& putLine) {
  const bool written =
      replaceFileThrough(dosFileName(settingsFileName),
                         [&putLine](std::FILE* file) { return writeSettingsLines(file, putLine); });
  return written ? 0 : 1;
}

}  // namespace

bool putSettingsLine(std::FILE* file, const char* text) {
  return std::fputs(text, file) >= 0 && std::fputs("\r\n", file) >= 0;
}

void loadSettings() {
  setDefaults();
  checkCalibrationFile();
  if (!checkDataFileToRead(dosFileName(settingsFileName).c_str())) {
    showCommandLine("Default values are loaded! Continue with <RETURN>");
    waitForReturn();
    return;
  }
  readSettingsFile(currentDataFile);
  closeDataFile();
  if (setup.maxAverages > 64) setup.maxAverages = 64;
}

void offerSaveSettings(const MenuKeyActions& actions, const SettingsLineWriter& putLine) {
  showCommandLine("Save current settings as default [Y/N]?");
  if (selectKey("ynYN", actions) % 2 == 1) return;
  if (writeSettingsFile(putLine) != 0) {
    showCommandLine("KORVAN.DEF could not be written! Continue with <RETURN>");
    waitForReturn();
  }
}
