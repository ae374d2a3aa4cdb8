#include "analyser/modes/spectrum_file_load.h"

#include <cstdio>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/modes/data_file_check.h"
#include "analyser/modes/spectrum_file_reader.h"
#include "analyser/screen/main_screen.h"
#include "platform/dos_name.h"

namespace {

// Reloads the file of one kind named in the settings; a file that cannot be
// loaded drops its kind from fileType, and a refused one its name as well.
std::int16_t reloadSpectrumFile(std::int16_t fileType, std::int16_t kind, char* name) {
  if ((fileType & kind) == 0) return fileType;
  const std::int16_t status = loadSpectrumFile(name, kind);
  if (status == 0) {
    showFileField();
    return fileType;
  }
  if (status != spectrumFileMissing) name[0] = '\0';
  return static_cast<std::int16_t>(fileType & ~kind);
}

}  // namespace

void dataFilePath(const char* name, char (&path)[dataFilePathSize]) {
  std::snprintf(path, sizeof path, "%.8s.OCT", name);
}

std::int16_t loadSpectrumFile(const char* name, std::int16_t kind) {
  char path[dataFilePathSize];
  dataFilePath(name, path);
  if (checkDataFileToRead(dosFileName(path).c_str()) != 1) return spectrumFileMissing;
  const std::int16_t status = readSpectrumFile(path, kind);
  closeDataFile();
  return status;
}

void reloadSpectrumFiles() {
  std::int16_t fileType = reloadSpectrumFile(setup.fileType, 1, setup.compFileName);
  setup.fileType = reloadSpectrumFile(fileType, 2, setup.refFileName);
  showFileField();
}
