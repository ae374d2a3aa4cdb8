/*
 * Turns a small text file of key lines into settings and back. Reading starts from the defaults
 * and lets a line with a known key overwrite its field; writing builds the whole text anew from
 * the fields that are set. A line with another key is therefore skipped on reading and gone after
 * the next write, and a cleared field comes back as its default.
 */
#include "korshow/show_settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analyser/modes/data_file_line.h"
#include "platform/bounded_file.h"
#include "platform/dos_name.h"
#include "platform/replace_file.h"

namespace {

constexpr const char* sensitivityKey = "MicSensitivity[mV/Pa]=";
constexpr const char* correctionKey = "MicCorrectionFile=";

bool startsWith(const std::string& line, const std::string& key) {
  return line.compare(0, key.size(), key) == 0;
}

}  // namespace

ShowSettings readShowSettings() {
  ShowSettings settings;
  std::FILE* file = openBoundedFile(dosFileName(showSettingsFileName).c_str());
  if (file == nullptr) return settings;
  const std::string sensitivity = sensitivityKey, correction = correctionKey;
  for (std::string line; readDataFileLine(file, line);) {
    // When a key occurs twice the later line wins; text that is no number reads as 0.
    if (startsWith(line, sensitivity))
      settings.sensitivity = std::atof(line.c_str() + sensitivity.size());
    if (startsWith(line, correction)) settings.correctionFile = line.substr(correction.size());
  }
  std::fclose(file);
  // "1e999" reads as infinite: no sensitivity either.
  if (!(settings.sensitivity > 0.0) || !std::isfinite(settings.sensitivity))
    settings.sensitivity = 0.0;
  return settings;
}

bool writeShowSettings(const ShowSettings& settings) {
  std::string text;
  if (settings.sensitivity > 0.0)
    appendDataFileLine(text, "%s%.4f", sensitivityKey, settings.sensitivity);
  if (!settings.correctionFile.empty())
    appendDataFileLine(text, "%s%s", correctionKey, settings.correctionFile.c_str());
  return replaceFile(dosFileName(showSettingsFileName), text);
}
