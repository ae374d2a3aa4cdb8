/*
 * Runs the key loop: draw the screen, read a key, change the global view, draw again. A zero byte
 * announces an extended key, whose scan code is the next byte; other keys go to characterKey in
 * lower case. A handler returns the text for the next command line, where an empty one brings back
 * the help line. Keys that change the curves' values refit the axis; the cursor, TAB, axis and
 * table keys leave it as it is.
 */
#include "korshow/show_keys.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "korshow/band_union.h"
#include "korshow/line_entry.h"
#include "korshow/sensitivity_file.h"
#include "korshow/show_screen.h"
#include "korshow/show_view.h"
#include "korshow/shown_files.h"
#include "korshow/table_export.h"
#include "korshow/y_range.h"
#include "platform/keyboard.h"

namespace {

constexpr std::uint8_t escapeKey = 27;
constexpr std::uint8_t tabKey = 9;
// Scan codes of the extended keys.
constexpr std::uint8_t homeScan = 0x47;
constexpr std::uint8_t upScan = 0x48;
constexpr std::uint8_t leftScan = 0x4B;
constexpr std::uint8_t rightScan = 0x4D;
constexpr std::uint8_t endScan = 0x4F;
constexpr std::uint8_t downScan = 0x50;

// The sound pressure level of an acoustic calibrator.
constexpr double calibratorDb = 94.0;
constexpr double lowestSensitivity = 0.01;  // mV/Pa
constexpr double highestSensitivity = 100000.0;
constexpr int tableNameLength = 8;

std::string formatted(const char* format, const std::string& text, double number = 0.0) {
  char line[160];
  // The format must take the text first; one without a number ignores the extra argument. Results
  // over 159 characters are cut off.
  std::snprintf(line, sizeof line, format, text.c_str(), number);
  return line;
}

void moveCursor(std::uint8_t scan) {
  // A file without bands is never shown, so the union has at least one band here and last is not
  // negative.
  const int last = static_cast<int>(unionBands.size()) - 1;
  if (scan == leftScan && view.cursor > 0) --view.cursor;
  if (scan == rightScan && view.cursor < last) ++view.cursor;
  if (scan == homeScan) view.cursor = 0;
  if (scan == endScan) view.cursor = last;
}

void extendedKey(std::uint8_t scan) {
  if (scan == upScan)
    adjustAxis(shiftUp);
  else if (scan == downScan)
    adjustAxis(shiftDown);
  else
    moveCursor(scan);
}

// The first 'p' asks for the sensitivity, offering the one kept; the new
// one is kept for the next start.
std::string askSensitivity() {
  const double kept = readSensitivity();
  char prompt[80];
  if (kept > 0.0)
    std::snprintf(prompt, sizeof prompt, "Microphone sensitivity [mV/Pa] (<RETURN>: %.2f):", kept);
  else
    std::snprintf(prompt, sizeof prompt, "Microphone sensitivity [mV/Pa]:");
  double sensitivity = 0.0;
  // Without a kept value the fallback is 0, below lowestSensitivity, so RETURN alone asks again.
  if (!enterPositiveNumber(prompt, lowestSensitivity, highestSensitivity, kept, sensitivity))
    return "";
  view.sensitivity = sensitivity;
  // A value that was merely confirmed is not written again. If writing fails, the view still uses
  // the new value; it is just not kept for the next start.
  if (sensitivity != kept && !writeSensitivity(sensitivity))
    return formatted("File %s cannot be written!", sensitivityFileName);
  return "";
}

std::string toggleSoundPressure() {
  if (showsImpedance()) return "Sound pressure is for spectra in dBV, not for impedances.";
  std::string message;
  if (!view.soundPressure && view.sensitivity <= 0.0) message = askSensitivity();
  // After ESC the sensitivity is still 0 and the view stays as it was. Switching off needs no
  // question.
  if (view.sensitivity > 0.0) view.soundPressure = !view.soundPressure;
  return message;
}

// The cursor's curve, a recording of a 94 dB calibrator: its loudest band
// gives the sensitivity.
std::string takeCalibrator() {
  const ShownFile& file = shownFiles[view.selected];
  if (file.impedance || !file.calibrated)
    return formatted("File %s is not calibrated in dBV: no calibrator.", file.name);
  double loudest = file.value[0];
  for (int k = 1; k < file.bandCount; ++k) loudest = std::fmax(loudest, file.value[k]);
  // The inverse of the conversion in weightedLevel: a loudest band of -26.00 dBV gives 10 to the
  // power of -26.02 / 20, about 0.05 V/Pa, so 50 mV/Pa.
  view.sensitivity =
      1000.0 * std::pow(10.0, (loudest - (calibratorDb - splAtOneVoltPerPascal)) / 20.0);
  view.soundPressure = true;
  if (!writeSensitivity(view.sensitivity))
    return formatted("File %s cannot be written!", sensitivityFileName);
  return formatted("Sensitivity from %s: %.2f mV/Pa", file.name, view.sensitivity);
}

std::string exportTable() {
  std::string name;
  if (!enterName("Table filename without extension (max. 8 characters):", tableNameLength, name))
    return "";
  const std::string path = name + ".TXT";
  // Opening for reading only tests whether the file exists; it must be closed before writeTable
  // writes to the same path.
  if (std::FILE* existing = std::fopen(path.c_str(), "rb")) {
    std::fclose(existing);
    if (!askYesNo(formatted("File %s already exists! Overwrite [Y/N]?", path))) return "";
  }
  if (!writeTable(path)) return formatted("File %s cannot be written!", path);
  return formatted("Table %s written.", path);
}

// A view key refits the axis to what the view now shows.
std::string characterKey(int key) {
  std::string message;
  switch (key) {
    case 'd':
      view.difference = !view.difference;
      break;
    case 'w':
      // Steps Z, A, C and back to Z; the 3 must follow the number of Weighting values.
      view.weighting = static_cast<Weighting>((view.weighting + 1) % 3);
      break;
    case 'p':
      message = toggleSoundPressure();
      break;
    case 'c':
      message = takeCalibrator();
      break;
    case 'x':
      return exportTable();
    case tabKey:
      // The keys run only after at least one file was loaded, so the divisor is not 0.
      view.selected = (view.selected + 1) % static_cast<int>(shownFiles.size());
      return "";
    case '+':
      adjustAxis(raiseLowerLimit);
      return "";
    case '-':
      adjustAxis(lowerLowerLimit);
      return "";
    default:
      return "";
  }
  fitViewToCurves();
  return message;
}

}  // namespace

void runShowKeys() {
  std::string message;
  for (;;) {
    drawShowScreen(message.empty() ? keyHelpText() : message);
    const std::uint8_t key = readKeyByte();
    // Checked before the dispatch, so 'e' never reaches characterKey.
    if (key == escapeKey || std::tolower(key) == 'e') return;
    if (key == 0) {
      extendedKey(readKeyByte());
      // A message stays until the next key; after an extended key the help line returns.
      message.clear();
    } else {
      message = characterKey(std::tolower(key));
    }
  }
}
