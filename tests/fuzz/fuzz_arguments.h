#pragma once
// An input taken apart at its NULs, as the words of a command line or the
// values of environment variables arrive (neither can hold a NUL).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The parts between NULs; an input without a NUL is one part, an empty
// input none.
std::vector<std::string> partsAtNul(const std::uint8_t* data, std::size_t size);

// A command line: the program's name, then the parts of the input.
class FuzzArguments {
 public:
  FuzzArguments(const char* program, const std::uint8_t* data, std::size_t size);
  int argc() const { return static_cast<int>(words_.size()); }
  // Ends in a null pointer, as argv does.
  char** argv() { return pointers_.data(); }
  const std::vector<std::string>& words() const { return words_; }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};
