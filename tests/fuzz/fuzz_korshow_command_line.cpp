// KORSHOW's command line: the input's parts are the arguments, each one file
// name, and the files are read as KORSHOW reads them at its start. The fuzz
// folder holds spectrum files to be found: A.OCT, b.oct (found whatever the
// case), IMP (an impedance spectrum found without its .OCT), run.2/ROOM.OCT
// and NOT.OCT, which KORVAN did not write.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "korshow/shown_files.h"
#include "tests/fuzz/fuzz_arguments.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

std::string spectrumText(const char* resultType) {
  std::string text =
      "#This file contains data created by KORVAN.EXE\r\nTitle\tFuzz\r\n"
      "Sample frequency [Hz]\t44100\r\nBlock size\t 1024\r\nTime window\tHanning\r\n";
  text += std::string("Result type\t") + resultType + "\r\n";
  text +=
      "Octave resolution\t1/3\r\nSignal input\tLine\t0 [dB]\r\nCalibrated input\tNo\t1.0000\r\n"
      "Reference Spectrum\tNo\tNONE.OCT\r\nF [Hz]\tAmpl [dB]\tPhase [\xf8]\r\n"
      "100.0\t-40.00\t0.00\r\n125.9\t-42.50\t0.00\r\n158.5\t-39.25\t0.00\r\n";
  return text;
}

void writeText(const char* name, const std::string& text) {
  writeFuzzFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  const std::string autopower = spectrumText("Autopower Spectrum [dB]");
  writeText("A.OCT", autopower);
  writeText("b.oct", autopower);
  writeText("IMP.OCT", spectrumText("Impedance Spectrum [Ohm]"));
  writeText("NOT.OCT", "#Written by another program\r\n");
  if (mkdir("run.2", 0700) != 0) return 1;
  writeText("run.2/ROOM.OCT", autopower);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzArguments arguments("KORSHOW", data, size);
  const std::vector<std::string> names = fileNamesOf(arguments.argc(), arguments.argv());
  if (names.size() + 1 != arguments.words().size()) __builtin_trap();
  std::vector<ShownFile> shownFiles;
  std::vector<std::string> leftOutMessages;
  const bool loaded = loadShownFiles(names, shownFiles, leftOutMessages);
  if (leftOutMessages.size() != names.size() || shownFiles.size() > maxShownFiles) __builtin_trap();
  std::size_t shown = 0;
  for (const std::string& message : leftOutMessages) shown += message.empty();
  if (shown != shownFiles.size() || loaded != !shownFiles.empty()) __builtin_trap();
  return 0;
}
