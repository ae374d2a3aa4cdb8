/*
 * Splits fuzz bytes into strings, then builds an argv-style array pointing into those strings' own
 * storage.
 */
#include "tests/fuzz/fuzz_arguments.h"

std::vector<std::string> partsAtNul(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts;
  if (size == 0) return parts;
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\0', start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    // After a trailing NUL, start equals the size, so "a\0" gives "a" and an empty part.
    start = end + 1;
  }
}

FuzzArguments::FuzzArguments(const char* program, const std::uint8_t* data, std::size_t size)
    : words_(partsAtNul(data, size)) {
  words_.insert(words_.begin(), program);
  // Pointers are taken only after the insert, which moves the strings.
  for (std::string& word : words_) pointers_.push_back(word.data());
  pointers_.push_back(nullptr);
}
