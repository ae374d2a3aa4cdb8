#include "korshow/show_keys.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "korshow/band_sums.h"
#include "korshow/band_union.h"
#include "korshow/line_entry.h"
#include "korshow/reference_export.h"
#include "korshow/show_mouse.h"
#include "korshow/show_screen.h"
#include "korshow/show_view.h"
#include "korshow/shown_files.h"
#include "korshow/sound_pressure_keys.h"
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

void moveCursor(std::uint8_t scan) {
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

std::string exportTable() {
  std::string path;
  if (!enterNewFileName("Table filename without extension (max. 8 characters):", ".TXT", path))
    return "";
  return writeNewFile(path, tableText(), "Table %s written.");
}

// The files' own bands, then third-octave, then octave sums.
std::string cycleBandSums() {
  if (showsImpedance()) return "Octave sums are for spectra in dB, not for impedances.";
  view.bandSums = view.bandSums == 0 ? 3 : (view.bandSums == 3 ? 1 : 0);
  const double frequency = unionBands[view.cursor].frequency;
  for (ShownFile& file : shownFiles) showBandSums(file, view.bandSums);
  buildBandUnion(shownFiles);
  view.cursor = nearestUnionBand(frequency);
  return "";
}

// A view key refits the axis to what the view now shows.
std::string characterKey(int key) {
  std::string message;
  switch (key) {
    case 'd':
      view.difference = !view.difference;
      break;
    case 'w':
      view.weighting = static_cast<Weighting>((view.weighting + 1) % 3);
      break;
    case 'p':
      message = toggleSoundPressure();
      break;
    case 'c':
      message = takeCalibrator();
      break;
    case 'm':
      message = chooseCorrection();
      break;
    case 'o':
      message = cycleBandSums();
      break;
    case 'r':
      return writeCorrectionReference();
    case 'x':
      return exportTable();
    case tabKey:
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
    if (MouseEvent event; waitForKeyOrMouse(event)) {
      handleShowMouse(event);
      message.clear();
      continue;
    }
    const std::uint8_t key = readKeyByte();
    if (key == escapeKey || std::tolower(key) == 'e') return;
    if (key == 0) {
      extendedKey(readKeyByte());
      message.clear();
    } else {
      message = characterKey(std::tolower(key));
    }
  }
}
