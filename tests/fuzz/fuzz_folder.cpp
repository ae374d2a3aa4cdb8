#include "tests/fuzz/fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/platform/blank_console.h"

void enterFuzzFolder() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  std::string pattern = (std::filesystem::temp_directory_path() / "kor-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("fuzz folder");
    std::abort();
  }
  blankConsole();
}

void writeFuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::perror(name);
    std::abort();
  }
}

void answerPromptsWithReturn() {
  std::string script;
  for (int k = 0; k < 64; ++k) script += "{ENTER}";
  if (!useKeyScript(script).empty()) std::abort();
}
