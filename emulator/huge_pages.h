#pragma once
// Memory set aside for much data: the kernel is asked to back its whole
// 2 MB stretches with huge pages where it can, so that filling it takes a
// fault every 2 MB instead of every 4 kB. Nothing changes where it cannot.
#include <cstddef>

void preferHugePages(const void* data, std::size_t bytes);
