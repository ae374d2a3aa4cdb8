/*
 * Rounds the range inward to whole 2 MB stretches before advising the kernel, so a block holding
 * none is left alone.
 */
#include "emulator/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

void preferHugePages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t from = (begin + huge - 1) / huge * huge, to = (begin + bytes) / huge * huge;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
