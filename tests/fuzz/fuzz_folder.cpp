#include "tests/fuzz/fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/platform/blank_console.h"

namespace {

std::string fuzzFolder;

// Every input is written as a file: in memory where the host has a shared
// memory folder, so that the disk does not set the pace.
std::filesystem::path fuzzFolderParent() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

void removeFuzzFolder() {
  std::error_code error;
  std::filesystem::remove_all(fuzzFolder, error);
}

}  // namespace

void enterFuzzFolder() {
  if (!fuzzFolder.empty()) return;
  std::string pattern = (fuzzFolderParent() / "kor-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("fuzz folder");
    std::abort();
  }
  fuzzFolder = pattern;
  std::atexit(removeFuzzFolder);
  blankConsole();
}

void writeFuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  // fclose counts too: buffered bytes may fail only when flushed.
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
