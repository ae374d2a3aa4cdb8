/*
 * Runs the program's dialogue: each round of runShowKeys draws the whole screen from the Show,
 * waits for a key or mouse event, and lets a handler change the Show. A message returned by a
 * character key stands in place of the key help in the next round, and the event after that
 * replaces or clears it. Keys that change the view end in fitViewToCurves, while Tab and the
 * exports leave the axis limits alone and the axis keys set them by hand.
 */
#include "korshow/show_keys.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "korshow/band_sums.h"
#include "korshow/line_entry.h"
#include "korshow/reference_export.h"
#include "korshow/show.h"
#include "korshow/show_mouse.h"
#include "korshow/show_screen.h"
#include "korshow/show_view.h"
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

void moveCursor(Show& show, std::uint8_t scan) {
  // -1 without bands: Right then finds no room to move and End is held at 0.
  const int last = static_cast<int>(show.bands.size()) - 1;
  if (scan == leftScan && show.view.cursor > 0) --show.view.cursor;
  if (scan == rightScan && show.view.cursor < last) ++show.view.cursor;
  if (scan == homeScan) show.view.cursor = 0;
  if (scan == endScan) show.view.cursor = std::max(0, last);
}

void extendedKey(Show& show, std::uint8_t scan) {
  if (scan == upScan)
    adjustAxis(show.view, shiftUp);
  else if (scan == downScan)
    adjustAxis(show.view, shiftDown);
  else
    moveCursor(show, scan);
}

std::string exportTable(const Show& show) {
  std::string path;
  if (!enterNewFileName("Table filename without extension (max. 8 characters):", ".TXT", path))
    return "";
  return writeNewFile(path, tableText(show), "Table %s written.");
}

// The files' own bands, then third-octave, then octave sums.
std::string cycleBandSums(Show& show) {
  if (showsImpedance(show)) return "Octave sums are for spectra in dB, not for impedances.";
  // Steps from 0 to 3, to 1 and back to 0.
  show.view.bandSums = show.view.bandSums == 0 ? 3 : (show.view.bandSums == 3 ? 1 : 0);
  // Sums that no file's bands cover wholly leave no band at all.
  const double frequency = show.bands.empty() ? 1000.0 : show.bands[show.view.cursor].frequency;
  for (ShownFile& file : show.files) showBandSums(file, show.view.bandSums);
  show.bands = buildBandUnion(show.files);
  // The old index means nothing in the new union, so the cursor is found again by its frequency,
  // once every file has its new bands.
  show.view.cursor = nearestUnionBand(show.bands, frequency);
  return "";
}

// A view key refits the axis to what the view now shows.
std::string characterKey(Show& show, int key) {
  std::string message;
  switch (key) {
    case 'd':
      show.view.difference = !show.view.difference;
      break;
    case 'w':
      show.view.weighting = static_cast<Weighting>((show.view.weighting + 1) % 3);
      break;
    case 'p':
      message = toggleSoundPressure(show);
      break;
    case 'c':
      message = takeCalibrator(show);
      break;
    case 'm':
      message = chooseCorrection(show);
      break;
    case 'o':
      message = cycleBandSums(show);
      break;
    case 'r':
      return writeCorrectionReference(show);
    case 'x':
      return exportTable(show);
    case tabKey:
      show.view.selected = (show.view.selected + 1) % static_cast<int>(show.files.size());
      return "";
    case '+':
      // Returns before the refit, which would replace the limit just set by hand.
      adjustAxis(show.view, raiseLowerLimit);
      return "";
    case '-':
      adjustAxis(show.view, lowerLowerLimit);
      return "";
    default:
      return "";
  }
  fitViewToCurves(show);
  return message;
}

}  // namespace

void runShowKeys(Show& show) {
  std::string message;
  for (;;) {
    drawShowScreen(show, message.empty() ? keyHelpText() : message);
    if (MouseEvent event; waitForKeyOrMouse(event)) {
      handleShowMouse(show, event);
      message.clear();
      continue;
    }
    const std::uint8_t key = readKeyByte();
    if (key == escapeKey || std::tolower(key) == 'e') return;
    // An extended key sends 0 and then its scan code. The second byte is taken at once, or the
    // next round would read it as a character: Right, 0x4D, is 'M' and would ask for a correction
    // file.
    if (key == 0) {
      extendedKey(show, readKeyByte());
      message.clear();
    } else {
      message = characterKey(show, std::tolower(key));
    }
  }
}
