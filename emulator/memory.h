#pragma once
// The emulated PC's memory: the first megabyte, nothing above it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::uint32_t memorySize = 0x100000;

class PhysicalMemory {
 public:
  PhysicalMemory() : bytes_(memorySize, 0) {}
  std::uint8_t* data() { return bytes_.data(); }
  void clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }
  // A write above the first megabyte goes nowhere, as on a bus with no
  // memory there.
  void write(std::uint32_t address, std::uint8_t value) {
    if (address < memorySize) bytes_[address] = value;
  }
  std::uint8_t read(std::uint32_t address) const {
    return address < memorySize ? bytes_[address] : 0xFF;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};
