/*
 * Checks how readTextLine cuts a text into lines and where it stops. Each case's text is read
 * through an in-memory file, and the whole sequence of results and lines is compared at once.
 */
#include "korpick/text_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
  TextLineResult result;
  std::string line;
  bool operator==(const Read&) const = default;
};

std::vector<Read> readAll(std::string text, std::size_t maxLength) {
  std::FILE* file = fmemopen(text.data(), text.size(), "rb");
  std::vector<Read> reads;
  // No reads match no case, since even the empty file expects one noLine, so a failed open shows
  // as a failure.
  if (file == nullptr) return reads;
  for (;;) {
    Read read{noLine, ""};
    read.result = readTextLine(file, read.line, maxLength);
    reads.push_back(read);
    // The closing read is kept as well: "ab\r\ncd" gives endedLine "ab", then unendedLine "cd".
    if (read.result != endedLine) break;
  }
  std::fclose(file);
  return reads;
}

// GoogleTest finds this overload by argument type and prints mismatched reads with it.
void PrintTo(const Read& read, std::ostream* out) {
  *out << read.result << ":" << read.line;
}

TEST(TextLine, LineEndsAndSlotLength) {
  const struct {
    const char* what;
    std::string text;
    std::size_t maxLength;
    std::vector<Read> reads;
  } cases[] = {
      {"CR LF and LF", "ab\r\ncd\n", 10, {{endedLine, "ab"}, {endedLine, "cd"}, {noLine, ""}}},
      {"no line end at the end", "ab\r\ncd", 10, {{endedLine, "ab"}, {unendedLine, "cd"}}},
      {"empty lines", "\r\n\n", 10, {{endedLine, ""}, {endedLine, ""}, {noLine, ""}}},
      {"CR inside a line stays", "a\rb\r\n", 10, {{endedLine, "a\rb"}, {noLine, ""}}},
      {"cut at the slot, the rest skipped",
       "abcdefgh\r\nxy\r\n",
       4,
       {{endedLine, "abcd"}, {endedLine, "xy"}, {noLine, ""}}},
      {"exactly the slot, CR at the cut", "abcd\r\n", 4, {{endedLine, "abcd"}, {noLine, ""}}},
      {"cut line without a line end", "abcdefgh", 4, {{unendedLine, "abcd"}}},
      {"empty file", "", 4, {{noLine, ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(readAll(c.text, c.maxLength), c.reads) << c.what;
}

}  // namespace
