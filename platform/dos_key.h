#pragma once
// A key as DOS delivers it: one byte (RETURN 13, backspace 8, ESC 27, TAB 9,
// characters in code page 437), or for the cursor block and the function
// keys 0 followed by the key's scan code.
#include <cstdint>

struct DosKey {
  int count;  // 0 (no DOS key), 1 or 2
  std::uint8_t bytes[2];
};

// Scan codes of the extended keys; F1 to F10 run on from f1Scan.
constexpr std::uint8_t f1Scan = 0x3B;
constexpr std::uint8_t homeScan = 0x47, upScan = 0x48, pageUpScan = 0x49, leftScan = 0x4B;
constexpr std::uint8_t rightScan = 0x4D, endScan = 0x4F, downScan = 0x50, pageDownScan = 0x51;
constexpr std::uint8_t insertScan = 0x52, deleteScan = 0x53;
