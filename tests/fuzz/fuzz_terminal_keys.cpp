// The bytes a terminal sends, decoded into DOS keys as the keyboard does
// with everything that has arrived: every key moves on by at least one byte,
// never past the end, and gives at most the two bytes of a DOS key.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at < input.size();) {
    const std::size_t before = at;
    const DosKey key = decodeTerminalKey(input, at);
    if (at <= before || at > input.size()) __builtin_trap();
    if (key.count < 0 || key.count > 2) __builtin_trap();
    if (key.count == 2 && key.bytes[0] != 0) __builtin_trap();
  }
  return 0;
}
