#pragma once
// What rows 8 and 9 share: the channel the BLASTER variable gives, its test
// transfer, and the search over the channels of the row's range.
#include <cstdint>

constexpr std::uint8_t noDmaChannel = 8;

struct DmaChannelRange {
  std::uint8_t first;     // 0 or 5
  std::uint8_t last;      // 3 or 7
  std::uint16_t rate;     // of the test transfer
  std::uint8_t* channel;  // &soundCard.dma8 or &soundCard.dma16
};

// The digit behind letter, shown with "%3d" in the row; noDmaChannel and
// "---" when the variable does not give it.
std::uint8_t showGivenChannel(char letter, int row);

// A given channel inside the range is tested (a failure beeps and falls back
// to the search); without one every channel of the range is tried and the
// last that works counts. A given channel outside the range is neither
// tested nor searched for. Sets probing.verifiedChannel and returns it
// (-1 = none); *channel is then the verified one, or noDmaChannel.
int verifyDmaChannel(const DmaChannelRange& range);
