/*
 * Runs a table of configuration lines through scanValueLine and compares the match result and the
 * number read. The rows fix the scanf rules the reader depends on: a blank in the pattern matches
 * any run of white space or none, other characters must match exactly, and text after the number
 * is ignored.
 */
#include "soundcard/scan_pattern.h"

#include <gtest/gtest.h>

namespace {

struct ScanCase {
  const char* line;
  const char* pattern;
  bool matches;
  // Filled by %x and %d. The row with 261 shows that the value is not cut to a byte, which would
  // give 5.
  unsigned long integer;
  double real;
};

const ScanCase scanCases[] = {
    {"Baseadress  (hex) : 220\n", "Baseadress  (hex) : %x", true, 0x220, 0},
    {"Baseadress (hex):220\n", "Baseadress  (hex) : %x", true, 0x220, 0},
    {"Baseadress(hex):0x2a0 trailing text", "Baseadress  (hex) : %x", true, 0x2A0, 0},
    {"Baseadress  (hex) :\t  330", "Baseadress  (hex) : %x", true, 0x330, 0},
    {"Baseadress  (hex) : \n", "Baseadress  (hex) : %x", false, 0, 0},
    {"Baseadress  (hex) : zz\n", "Baseadress  (hex) : %x", false, 0, 0},
    {"baseadress  (hex) : 220\n", "Baseadress  (hex) : %x", false, 0, 0},
    {" Baseadress  (hex) : 220\n", "Baseadress  (hex) : %x", false, 0, 0},
    {"Base adress  (hex) : 220\n", "Baseadress  (hex) : %x", false, 0, 0},
    {"Mixeradress (hex) : 220\n", "Baseadress  (hex) : %x", false, 0, 0},
    {"DSP-version       : 4.05\n", "DSP-version       : %lf", true, 0, 4.05},
    {"DSP-version: 3.02 (edited)\n", "DSP-version       : %lf", true, 0, 3.02},
    {"DSP-version       : .5\n", "DSP-version       : %lf", true, 0, 0.5},
    {"DSP-version       : x\n", "DSP-version       : %lf", false, 0, 0},
    {"Low-DMA   ( 8bit) : 1\n", "Low-DMA   ( 8bit) : %d", true, 1, 0},
    {"Low-DMA(8bit):261\n", "Low-DMA   ( 8bit) : %d", true, 261, 0},
    {"High-DMA  (16bit) : 5\r\n", "High-DMA  (16bit) : %d", true, 5, 0},
    {"High-DMA  (16bit) : 5x", "High-DMA  (16bit) : %d", true, 5, 0},
    {"\n", "High-DMA  (16bit) : %d", false, 0, 0},
    {"", "High-DMA  (16bit) : %d", false, 0, 0},
};

TEST(ScanValueLine, FollowsTheRulesOfScanf) {
  for (const ScanCase& c : scanCases) {
    // A new value for each row: the field that the conversion does not fill is expected to be 0.
    ScannedValue value;
    SCOPED_TRACE(c.line);
    ASSERT_EQ(scanValueLine(c.line, c.pattern, value), c.matches);
    // After a mismatch the contents of value are left unchecked.
    if (!c.matches) continue;
    EXPECT_EQ(value.integer, c.integer);
    EXPECT_DOUBLE_EQ(value.real, c.real);
  }
}

}  // namespace
