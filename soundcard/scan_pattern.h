#pragma once
// Matching one line of a settings file against a label with one number, the
// way the C library's scanf would: "Baseadress  (hex) : %x".
#include <cstdint>

struct ScannedValue {
  unsigned long integer = 0;  // %x and %d (as two's complement for negative %d)
  double real = 0.0;          // %lf
};

// pattern: literal characters, where a run of white space matches any run of
// white space in the line (none included), followed by exactly one of %x
// (hexadecimal, optional 0x), %d or %lf. The number may be preceded by white
// space; whatever follows it is ignored. Returns true when a value was read.
bool scanValueLine(const char* line, const char* pattern, ScannedValue& value);
