// octlist as KORPICK reads it, with the file it names: the input up to its
// first NUL is octlist, the rest (when there is a NUL) the spectrum file
// A.OCT, whose first two lines give the title shown. The names are looked up
// in the fuzz folder, which holds A.OCT and octlist itself. What was read
// is then shown, the first and the third data set marked, and disp.bat
// written from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "korpick/batch_file.h"
#include "korpick/data_set_list.h"
#include "korpick/data_set_selection.h"
#include "korpick/selection_screen.h"
#include "platform/keyboard.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

constexpr const char* defaultSpectrum =
    "#This file contains data created by KORVAN.EXE\r\nTitle\tLiving room\r\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::size_t listSize = nul != nullptr ? static_cast<std::size_t>(nul - data) : size;
  writeFuzzFile("octlist", data, listSize);
  if (nul != nullptr)
    writeFuzzFile("A.OCT", nul + 1, size - listSize - 1);
  else
    writeFuzzFile("A.OCT", reinterpret_cast<const std::uint8_t*>(defaultSpectrum),
                  std::strlen(defaultSpectrum));
  dataSets = DataSetList{};
  answerPromptsWithReturn();
  int loaded = 1;
  runToEnd([&loaded] { loaded = loadDataSetList(); });
  if (loaded != 0) return 0;
  drawSelectionScreen();
  if (!useKeyScript(" {DOWN}{DOWN} {UP}{ENTER}").empty()) std::abort();
  runToEnd(selectDataSets);
  writeBatchFile();
  return 0;
}
