#include "korshow/shown_files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "analyser/modes/spectrum_file_reader.h"
#include "platform/bounded_file.h"
#include "platform/dos_name.h"

namespace {

// The reader collects the band lines as a compare curve.
constexpr std::int16_t compareKind = 1;

std::string fileMessage(const char* format, const std::string& name) {
  char text[160];
  std::snprintf(text, sizeof text, format, name.c_str());
  return text;
}

// Why the header does not make a spectrum file, or empty when it does.
std::string headerFault(const SpectrumFileHeader& header, const std::string& name) {
  // The order decides which message appears when several faults apply.
  if (!header.fromKorvan) return fileMessage("File %s not created by KORVAN! Left out.", name);
  if (header.status == 1) return fileMessage("File %s not properly created! Left out.", name);
  if (header.status != 0) return fileMessage("File %s has an unknown result type! Left out.", name);
  return "";
}

void keepHeader(const SpectrumFileHeader& header, ShownFile& file) {
  file.title = header.title;
  file.sampleRate = header.sampleRate;
  file.blockSize = header.blockSize;
  file.octaveFraction = header.octaveFraction;
  file.windowName = header.windowName;
  file.impedance = header.resultType == ResultType::impedance;
  file.calibrated = header.calibrated == 1;
}

// Autopower values come back from the reader as powers; the files state dB.
void keepBands(const SpectrumData& bandsRead, ShownFile& file) {
  file.ownCount = file.bandCount = bandsRead.compareCount;
  for (int k = 0; k < file.bandCount; ++k) {
    file.ownFrequency[k] = file.frequency[k] = bandsRead.compareFrequency[k];
    const double value = bandsRead.compareValue[k];
    file.ownValue[k] = file.value[k] = file.impedance ? value : 10.0 * std::log10(value);
  }
}

bool fileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(name, error);
}

bool hasExtension(const std::string& name) {
  return std::filesystem::path(name).filename().string().find('.') != std::string::npos;
}

// The name a file is shown under: as given, or with .OCT when only that
// exists (KORVAN names its spectrum files without it, too).
std::string spectrumFileName(const std::string& name) {
  if (hasExtension(name) || fileExists(dosFileName(name))) return name;
  const std::string withExtension = name + ".OCT";
  return fileExists(dosFileName(withExtension)) ? withExtension : name;
}

// Empty when the file was read into file, else why not.
std::string readShownFile(const std::string& name, ShownFile& file) {
  const std::string shownName = spectrumFileName(name);
  // Read as the analyser reads its files: a FIFO or a device named here is
  // turned away at once instead of waited on for ever.
  std::FILE* stream = openBoundedFile(dosFileName(shownName).c_str());
  if (stream == nullptr) return fileMessage("File %s not found! Left out.", name);
  const SpectrumFileHeader header = readSpectrumFileHeader(stream, compareKind);
  std::string fault = headerFault(header, shownName);
  if (fault.empty()) {
    const auto bandsRead = std::make_unique<SpectrumData>();
    readSpectrumFileBands(stream, compareKind, header.resultType, *bandsRead);
    file.name = shownName;
    keepHeader(header, file);
    keepBands(*bandsRead, file);
    if (file.bandCount == 0) fault = fileMessage("File %s holds no bands! Left out.", name);
  }
  std::fclose(stream);
  return fault;
}

// dB and Ohm never share an axis: the first shown file decides.
std::string typeFault(const std::vector<ShownFile>& files, const ShownFile& file) {
  if (files.empty() || file.impedance == files.front().impedance) return "";
  return fileMessage(file.impedance
                         ? "File %s is an impedance spectrum, the others are in dB! Left out."
                         : "File %s is in dB, the others are impedance spectra! Left out.",
                     file.name);
}

}  // namespace

std::vector<std::string> fileNamesOf(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

bool loadShownFiles(const std::vector<std::string>& names, std::vector<ShownFile>& files,
                    std::vector<std::string>& leftOutMessages) {
  files.clear();
  leftOutMessages.clear();
  ShownFile file;
  for (const std::string& name : names) {
    std::string fault;
    if (files.size() == maxShownFiles) {
      fault = fileMessage("File %s is one more than six! Left out.", name);
    } else {
      fault = readShownFile(name, file);
      if (fault.empty()) fault = typeFault(files, file);
      if (fault.empty()) files.push_back(file);
    }
    if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
    leftOutMessages.push_back(fault);
  }
  return !files.empty();
}
