#include "analyser/modes/spectrum_file_load.h"

#include <cstdio>
#include <string>

#include "analyser/modes/data_file_check.h"
#include "analyser/modes/spectrum_file_reader.h"
#include "platform/dos_name.h"

void dataFilePath(const char* name, char (&path)[dataFilePathSize]) {
  std::snprintf(path, sizeof path, "%.8s.OCT", name);
}

std::int16_t loadSpectrumFile(const char* name, std::int16_t kind) {
  char path[dataFilePathSize];
  dataFilePath(name, path);
  if (checkDataFile(dosFileName(path).c_str(), 0) != 1) return spectrumFileMissing;
  const std::int16_t status = readSpectrumFile(path, kind);
  closeDataFile();
  return status;
}
