// The GNU options every program answers before anything else: the input's
// parts are the arguments. Whatever they are, the answer is one of the
// three, and only the first bare "--" is taken out of the arguments, the
// rest keeping their order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gnu_options.h"
#include "tests/fuzz/fuzz_arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzArguments arguments("korvan", data, size);
  const GnuOptionsAnswer answer =
      answerGnuOptions(arguments.argc(), arguments.argv(), {"korvan", "Usage: korvan\n"});
  if (answer.exitCode != 0 && !(answer.answered && answer.exitCode == 2)) __builtin_trap();
  std::vector<std::string> expected = arguments.words();
  for (std::size_t k = 1; k < expected.size(); ++k) {
    if (expected[k] == "--") {
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(k));
      break;
    }
  }
  const std::vector<char*> kept = argumentsWithoutOptionsEnd(arguments.argc(), arguments.argv());
  if (kept.size() != expected.size() + 1 || kept.back() != nullptr) __builtin_trap();
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (expected[k] != kept[k]) __builtin_trap();
  }
  return 0;
}
