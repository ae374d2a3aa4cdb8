/*
 * Hands out paragraph-rounded blocks first fit, relying on the map's ascending order of starts to
 * walk the gaps between blocks.
 */
#include "emulator/conventional_heap.h"

std::uint32_t ConventionalHeap::allocate(std::size_t bytes) {
  if (bytes == 0 || bytes > heapEnd - heapStart) return 0;
  // Rounds up to whole paragraphs: 17 bytes take 32.
  std::uint32_t size = (static_cast<std::uint32_t>(bytes) + 15u) & ~15u;
  std::uint32_t candidate = heapStart;
  for (const auto& [start, length] : blocks_) {
    if (start - candidate >= size) break;
    candidate = start + length;
  }
  if (candidate > heapEnd || heapEnd - candidate < size) return 0;
  blocks_[candidate] = size;
  return candidate;
}

void ConventionalHeap::release(std::uint32_t physical) {
  blocks_.erase(physical);
}
