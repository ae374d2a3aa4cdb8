// What is typed into the entry fields: the input's bytes are the keys
// (CR or LF RETURN, ESC, backspace, the rest as they are), played into
// KORVAN's number and text fields and KORSHOW's name and number fields.
// Whatever is typed, a number taken lies in the field's range and a text
// fits its field.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "analyser/key_dialogue.h"
#include "emulator/machine.h"
#include "korshow/line_entry.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

// The keys as a key script that holds nothing but keys.
std::string keysOf(const std::uint8_t* data, std::size_t size) {
  std::string script;
  for (std::size_t k = 0; k < size; ++k) {
    const char key = static_cast<char>(data[k]);
    if (key == '\r' || key == '\n')
      script += "{ENTER}";
    else if (key == 27)
      script += "{ESC}";
    else if (key == 8)
      script += "{BS}";
    else if (key == '{')
      script += "{{";
    else
      script += key;
  }
  return script;
}

// Plays the keys into one field; false when they are no script at all.
template <typename Entry>
bool typeInto(const std::string& keys, Entry entry) {
  if (!useKeyScript(keys).empty()) return false;
  runToEnd(entry);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  setClockMode(ClockMode::fast);
  return initGraphicsMode();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string keys = keysOf(data, size);
  if (!typeInto(keys, [] {
        const double number = enterNumber(0.5, 2000.0, 100, 200, 8);
        if (!(number >= 0.5 && number <= 2000.0)) __builtin_trap();
      }))
    return 0;
  typeInto(keys, [] {
    enterText(100, 200, 12, fileNameChars);
    if (std::strlen(textEntryBuffer) > 12) __builtin_trap();
  });
  typeInto(keys, [] {
    enterText(100, 200, 60, textChars);
    if (std::strlen(textEntryBuffer) > 60) __builtin_trap();
  });
  typeInto(keys, [] {
    double number = 0.0;
    if (enterPositiveNumber("Sensitivity:", 0.01, 100000.0, 12.5, number) &&
        !(number >= 0.01 && number <= 100000.0))
      __builtin_trap();
  });
  typeInto(keys, [] {
    std::string name = "MIC.TXT";
    if (editFileName("Correction file:", 40, name) && name.size() > 40) __builtin_trap();
  });
  return 0;
}
