#pragma once
// The peak detector's interpolation weights, halfWidth each side, as sums
// and differences around the middle (the kernel is symmetric: the
// three-quarter point's weights are the quarter point's in reverse), as the
// meter's lanes take them.
#include <array>

struct FoldedKernel {
  static constexpr int halfWidth = 12;
  std::array<double, halfWidth> quarterSum, quarterDifference, middle;
};
