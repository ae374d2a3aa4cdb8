// octlist as KORPICK reads it, with the files it names: the names are looked
// up in the fuzz folder, which holds a spectrum file A.OCT and octlist
// itself.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "korpick/data_set_list.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  const char* spectrum = "#This file contains data created by KORVAN.EXE\r\nTitle\tLiving room\r\n";
  writeFuzzFile("A.OCT", reinterpret_cast<const std::uint8_t*>(spectrum), std::strlen(spectrum));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeFuzzFile("octlist", data, size);
  dataSets = DataSetList{};
  answerPromptsWithReturn();
  runToEnd(loadDataSetList);
  return 0;
}
