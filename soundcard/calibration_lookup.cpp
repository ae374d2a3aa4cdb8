#include "soundcard/calibration_lookup.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/bounded_file.h"
#include "platform/dos_name.h"
#include "soundcard/card_capabilities.h"

namespace {

constexpr const char* columnHeader = "Setting [dB]\tMeasured [dB]\t0 dB equals [V]";

// True when line (read with fgets) is exactly text followed by the line end,
// CR LF or LF alone.
bool isLine(const char* line, const char* text) {
  std::size_t n = std::strlen(text);
  if (std::strncmp(line, text, n) != 0) return false;
  return std::strcmp(line + n, "\n") == 0 || std::strcmp(line + n, "\r\n") == 0;
}

// Reads lines of at most 119 characters until one is text; false at the end.
bool skipToLine(std::FILE* file, const char* text) {
  char line[120];
  while (std::fgets(line, sizeof line, file)) {
    if (isLine(line, text)) return true;
  }
  return false;
}

// Reads rows until the one of level; every complete row leaves its volts.
bool findRow(std::FILE* file, std::int16_t level, double* volts) {
  int setting = 0;
  double measured = 0.0;
  double value = 0.0;
  while (std::fscanf(file, "%d\t%lf\t%lf\n", &setting, &measured, &value) == 3) {
    *volts = value;
    if (setting == level) return true;
  }
  return false;
}

}  // namespace

const char* calibrationFileName() {
  return cardCapabilities().mixer == MixerChip::ct1745 ? "LEVTAB16.CAL" : "LEVTAB8.CAL";
}

int checkCalibrationTitle() {
  std::FILE* file = openBoundedFile(dosFileName(calibrationFileName()).c_str());
  if (!file) return -1;
  char line[120];
  const bool titled = std::fgets(line, sizeof line, file) &&
                      isLine(line, "#This file contains the calibration values for");
  std::fclose(file);
  return titled ? 1 : 0;
}

int lookupCalibration(std::int16_t mic, std::int16_t level, double* volts) {
  std::FILE* file = openBoundedFile(dosFileName(calibrationFileName()).c_str());
  if (!file) return 0;
  bool found = skipToLine(file, mic ? "Input=Mic" : "Input=Line") &&
               skipToLine(file, columnHeader) && findRow(file, level, volts);
  std::fclose(file);
  return found ? 1 : 0;
}

bool usableCalibrationVolts(double volts) {
  return std::isfinite(volts) && volts > 0.0 && volts <= calibrationVoltsLimit;
}
