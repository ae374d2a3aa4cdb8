#pragma once
// A heap in conventional memory as DOS keeps one: blocks of whole
// paragraphs one after another from a start that is deliberately not on a
// 64 KB boundary, first fit, freed blocks reused.
#include <cstddef>
#include <cstdint>
#include <map>

constexpr std::uint32_t heapStart = 0x1A2B0;
constexpr std::uint32_t heapEnd = 0xA0000;  // end of conventional memory

class ConventionalHeap {
 public:
  // Physical address of a new block, or 0 when it does not fit.
  std::uint32_t allocate(std::size_t bytes);
  // Returns the block at physical; an address not handed out is ignored.
  void release(std::uint32_t physical);

 private:
  std::map<std::uint32_t, std::uint32_t> blocks_;  // start -> paragraph-rounded size
};
