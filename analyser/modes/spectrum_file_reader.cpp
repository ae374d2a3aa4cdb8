#include "analyser/modes/spectrum_file_reader.h"

#include <cstdio>
#include <cstring>

#include "analyser/modes/data_file_check.h"
#include "analyser/modes/file_message.h"
#include "analyser/modes/spectrum_file_bands.h"
#include "analyser/modes/spectrum_file_header.h"
#include "analyser/modes/spectrum_file_label.h"
#include "analyser/key_dialogue.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"

char fileLabel[81] = {};
static_assert(sizeof fileLabel == fileLabelLength + 1);

namespace {

// The load works on a copy of the spectrum record, so that a refused file
// leaves the band range, the reference and the compare curve as they were.
SpectrumData work;

void showRefusal(const SpectrumFileHeader& header, const char* path) {
  switch (header.status) {
    case 1:
      showFileMessage("File %s not properly created! Continue with <RETURN>", path);
      break;
    case 2:
      showFileMessage("File has different result type! Continue with <RETURN>");
      break;
    default:
      showFileMessage("File has lower octave resolution %ld ! Cont with <RETURN>",
                      header.octaveFraction);
      break;
  }
}

void warnAboutSetup() {
  showCommandLine("Warning: file not measured with same setup! <RETURN>");
  waitForReturn(false);
}

// What a load changes: the compare curve, or the reference and its range.
void keepLoaded(std::int16_t kind) {
  if (kind == 1) {
    spectrum.compareCount = work.compareCount;
    std::memcpy(spectrum.compareFrequency, work.compareFrequency, sizeof work.compareFrequency);
    std::memcpy(spectrum.compareValue, work.compareValue, sizeof work.compareValue);
  } else {
    spectrum.firstBand = work.firstBand;
    spectrum.bandCount = work.bandCount;
    std::memcpy(spectrum.referencePower, work.referencePower, sizeof work.referencePower);
  }
}

void showFileLabel(std::int16_t kind, const std::string& label) {
  std::snprintf(fileLabel, sizeof fileLabel, "%s", label.c_str());
  showField(0, kind == 1 ? compareLabelRow : referenceLabelRow, fileLabelLength, fileLabel);
}

}  // namespace

std::int16_t readSpectrumFile(const char* path, std::int16_t kind) {
  if (currentDataFile == nullptr) return 1;
  const SpectrumFileHeader header = readSpectrumFileHeader(currentDataFile, kind);
  if (!header.fromKorvan) {
    showFileMessage("File %s not created by KORVAN! Continue with <RETURN>", path);
    return 1;
  }
  if (header.status != 0) {
    showRefusal(header, path);
    return header.status;
  }
  if (header.differences != 0) warnAboutSetup();
  work = spectrum;
  if (readSpectrumFileBands(currentDataFile, kind, header.resultType, work) != 0) return 1;
  keepLoaded(kind);
  showFileLabel(kind, fileLabelText(kind, path, header.title));
  return 0;
}
