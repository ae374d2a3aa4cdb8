/*
 * Runs the File topic: one key picks saving, loading or unloading, and the file field is redrawn
 * afterwards whatever the outcome. Loading and unloading change the shared setup first and then
 * redraw the main screen, which draws from that state. A save or load that is cancelled or fails
 * leaves the setup's file type and names as they were.
 */
#include "analyser/modes/file_menu.h"

#include <cstdio>
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/spectrum_file_load.h"
#include "analyser/modes/spectrum_file_reader.h"
#include "analyser/modes/spectrum_file_writer.h"
#include "analyser/modes/spectrum_save_dialogue.h"
#include "analyser/screen/main_screen.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"

namespace {

constexpr const char* choicePrompt = "Select <S>ave, load for <C>omparison or <R>eference";
constexpr const char* choiceKeys = "scrSCR";
constexpr const char* loadedChoicePrompt =
    "Select <S>ave, load to <C>ompare/<R>eference or <U>nload all";
constexpr const char* loadedChoiceKeys = "scruSCRU";
constexpr int nameLength = 8;
constexpr int labelWidth = 79;

// The values are positions in the key strings, so their order must follow the letters s, c, r, u.
enum FileChoice : std::int16_t { saveChoice, compareChoice, referenceChoice, unloadChoice };

// The kinds are bits of setup.fileType: 0 is nothing loaded, 3 is both.
constexpr std::int16_t compareKind = 1;
constexpr std::int16_t referenceKind = 2;

// Unload is offered only while something is loaded.
std::int16_t selectFileChoice(const MenuKeyActions& actions) {
  const bool nothingLoaded = setup.fileType == 0;
  showCommandLine(nothingLoaded ? choicePrompt : loadedChoicePrompt);
  const char* keys = nothingLoaded ? choiceKeys : loadedChoiceKeys;
  // Each string holds the lower-case keys, then the same in capitals, so the remainder by half its
  // length drops the case: 'R' in "scruSCRU" is 6, and 6 % 4 gives referenceChoice.
  return static_cast<std::int16_t>(selectKey(keys, actions) % (std::strlen(keys) / 2));
}

// Only a measured spectrum on screen is saved; the time view has none.
void saveSpectrum(const MenuKeyActions& actions) {
  if (setup.curveShown == 0 || setup.triggerMode != TriggerMode::spectrum) return;
  char path[dataFilePathSize];
  char title[spectrumTitleSize];
  if (askSpectrumFileToSave(path, title, actions)) writeSpectrumFile(path, title);
}

// With both kinds loaded, loading one of them again leaves only that kind
// in force.
std::int16_t fileTypeAfterLoad(std::int16_t before, std::int16_t kind) {
  // From 1, loading kind 2 gives 3; from 3, loading kind 1 gives 1.
  return static_cast<std::int16_t>(before == 3 ? kind : before | kind);
}

void loadSpectrum(std::int16_t kind, PeakHold& hold) {
  enterSpectrumFileName();
  char name[nameLength + 1];
  // Keeps at most eight characters of the entry, as the array has room for no more.
  std::snprintf(name, sizeof name, "%.8s", textEntryBuffer);
  if (loadSpectrumFile(name, kind) != 0) return;
  // The reference division changes with fileType; the redraw of the plot
  // fills it before the curves are drawn anew.
  setup.fileType = fileTypeAfterLoad(setup.fileType, kind);
  auto& kept = kind == compareKind ? setup.compFileName : setup.refFileName;
  std::snprintf(kept, sizeof kept, "%s", name);
  drawMainScreen(hold);
}

void unloadAll(PeakHold& hold) {
  setup.fileType = 0;
  setup.compFileName[0] = '\0';
  setup.refFileName[0] = '\0';
  // Resets the start of the band range before the axis is rebuilt.
  spectrum.firstBand = 0;
  buildFrequencyAxis();
  drawMainScreen(hold);
  showField(0, referenceLabelRow, labelWidth, "");
  showField(0, compareLabelRow, labelWidth, "");
}

}  // namespace

void fileMenu(PeakHold& hold, const MenuKeyActions& actions) {
  switch (selectFileChoice(actions)) {
    case saveChoice:
      saveSpectrum(actions);
      break;
    case compareChoice:
      loadSpectrum(compareKind, hold);
      break;
    case referenceChoice:
      loadSpectrum(referenceKind, hold);
      break;
    // Only unloadChoice gets here, as the remainder stays below the number of choices offered.
    default:
      unloadAll(hold);
      break;
  }
  showFileField();
}
