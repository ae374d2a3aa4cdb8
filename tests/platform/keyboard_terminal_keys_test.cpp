/*
 * Feeds strings of terminal input to decodeTerminalKey and compares the DOS bytes it returns with
 * a table. decodeAll works through one input to its end and joins the bytes of its keys, so a row
 * can hold several sequences and also shows that each one ends where the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal_keys.h"

namespace {

std::vector<int> decodeAll(const std::string& input) {
  std::vector<int> bytes;
  std::size_t at = 0;
  while (at < input.size()) {
    // The loop never moves at itself, so the call has to advance it past what it read. A key with
    // count 0 adds no bytes.
    const DosKey key = decodeTerminalKey(input, at);
    for (int i = 0; i < key.count; ++i) bytes.push_back(key.bytes[i]);
  }
  return bytes;
}

TEST(TerminalKeys, SequencesBecomeDosBytes) {
  const struct {
    const char* input;
    std::vector<int> bytes;
  } cases[] = {
      {"a", {'a'}},
      {"\r", {13}},
      {"\n", {13}},
      {"\x7f", {8}},
      {"\b", {8}},
      {"\x1b", {27}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {0, 0x48, 0, 0x50, 0, 0x4D, 0, 0x4B}},
      {"\x1bOA\x1bOB", {0, 0x48, 0, 0x50}},
      {"\x1b[1;5A", {0, 0x48}},
      {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~",
       {0, 0x47, 0, 0x4F, 0, 0x47, 0, 0x4F, 0, 0x47, 0, 0x4F}},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {0, 0x49, 0, 0x51, 0, 0x52, 0, 0x53}},
      {"\x1bOP\x1bOS\x1b[15~\x1b[17~\x1b[21~", {0, 0x3B, 0, 0x3E, 0, 0x3F, 0, 0x40, 0, 0x44}},
      {"\x1b[[A\x1b[[E", {0, 0x3B, 0, 0x3F}},
      {"\x1b[24~x", {'x'}},  // F12: no DOS key, dropped
      {"\x1bx", {27, 'x'}},
      {"ä\xe2\x82\xac!", {0x84, '!'}},  // the euro sign has no code page 437 byte
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(c.input), c.bytes) << c.input;
}

}  // namespace
