/*
 * Turns the bytes of a terminal into one DOS key per call. The first byte picks the path: ESC
 * leads into the escape sequences, bytes from 0x80 up go through UTF-8 to code page 437, and the
 * rest map directly. The escape helpers share the caller's position by reference and move it past
 * what they consume, so an unknown sequence is swallowed and gives an empty key.
 */
#include "platform/terminal_keys.h"

#include <cstdlib>

#include "platform/cp437.h"

namespace {

constexpr std::uint8_t f6Scan = f1Scan + 5;

DosKey extended(std::uint8_t scan) {
  return {2, {0, scan}};
}
DosKey plain(std::uint8_t byte) {
  return {1, {byte, 0}};
}
constexpr DosKey none{0, {0, 0}};

// The final letter of ESC [ ... or ESC O ...
DosKey letterKey(char letter) {
  switch (letter) {
    case 'A':
      return extended(upScan);
    case 'B':
      return extended(downScan);
    case 'C':
      return extended(rightScan);
    case 'D':
      return extended(leftScan);
    case 'H':
      return extended(homeScan);
    case 'F':
      return extended(endScan);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // The letters run in step with the scan codes: 'R' is two past 'P' and gives f1Scan + 2, the
      // F3 key.
      return extended(static_cast<std::uint8_t>(f1Scan + (letter - 'P')));
    default:
      return none;
  }
}

// ESC [ number ~ (the number before any ';' modifier): 11 to 15 are F1 to
// F5, 17 to 21 F6 to F10.
DosKey tildeKey(int number) {
  // The numbering skips 16, so F6 to F10 need a base of their own: 17 gives f6Scan, 21 gives
  // f6Scan + 4.
  if (number >= 11 && number <= 15)
    return extended(static_cast<std::uint8_t>(f1Scan + number - 11));
  if (number >= 17 && number <= 21)
    return extended(static_cast<std::uint8_t>(f6Scan + number - 17));
  switch (number) {
    // Terminals differ here: Home comes as 1 or 7, End as 4 or 8.
    case 1:
    case 7:
      return extended(homeScan);
    case 4:
    case 8:
      return extended(endScan);
    case 2:
      return extended(insertScan);
    case 3:
      return extended(deleteScan);
    case 5:
      return extended(pageUpScan);
    case 6:
      return extended(pageDownScan);
    default:
      return none;
  }
}

// Expects position just after ESC [. With "1;5A" the loop passes over "1;5", the final 'A' gives
// the up key, and the modifier is dropped.
DosKey controlSequence(const std::string& input, std::size_t& position) {
  // The Linux console sends its F1..F5 as ESC [ [ A..E.
  if (position < input.size() && input[position] == '[') {
    ++position;
    if (position >= input.size()) return none;
    const char letter = input[position++];
    if (letter < 'A' || letter > 'E') return none;
    return extended(static_cast<std::uint8_t>(f1Scan + (letter - 'A')));
  }
  const std::size_t parameters = position;
  while (position < input.size() && input[position] >= 0x20 && input[position] <= 0x3F) {
    ++position;
  }
  // Cut off before its final character: the parameters are already consumed, so they do not turn
  // up later as typed digits.
  if (position >= input.size()) return none;
  const char final = input[position++];
  // atoi stops at the first character that is no digit: "15;2~" gives 15, which is F5.
  if (final == '~') return tildeKey(std::atoi(input.c_str() + parameters));
  return letterKey(final);
}

DosKey escapeKey(const std::string& input, std::size_t& position) {
  if (position >= input.size()) return plain(27);
  const char kind = input[position];
  if (kind == '[') {
    ++position;
    return controlSequence(input, position);
  }
  // When 'O' is the last byte there is no letter to decode; ESC is returned and the 'O' is left
  // for the next call.
  if (kind == 'O' && position + 1 < input.size()) {
    position += 2;
    return letterKey(input[position - 1]);
  }
  // ESC and then an ordinary key: two keys.
  return plain(27);
}

}  // namespace

// position must be below input.size(), since the first byte is read without a check.
DosKey decodeTerminalKey(const std::string& input, std::size_t& position) {
  // char may be signed; without the cast, bytes from 0x80 up could turn negative and miss the
  // UTF-8 branch.
  const auto byte = static_cast<unsigned char>(input[position]);
  if (byte == 27) {
    ++position;
    return escapeKey(input, position);
  }
  if (byte >= 0x80) {
    char32_t character = 0;
    std::uint8_t dos = 0;
    if (!decodeUtf8(input, position, character) || !unicodeToCp437(character, dos)) return none;
    return plain(dos);
  }
  ++position;
  if (byte == 0x7F || byte == 8) return plain(8);
  if (byte == '\r' || byte == '\n') return plain(13);
  return plain(byte);
}
