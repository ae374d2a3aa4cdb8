#pragma once
// A notice that holds (an audio input lost, a live input given way to the
// built-in signal) shown across the top row of the window's picture, white
// on red in the text screen's font, so that it is seen where no terminal
// and no title bar is. The monitor's own picture and its snapshots stay as
// the emulated PC drew them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/monitor.h"

// The picture with text over its top 16 rows (cut to the picture's width),
// drawn into buffer; version tells the banner's own changes apart, so the
// result's version changes with either.
MonitorPicture pictureWithBanner(const MonitorPicture& picture, const std::string& text,
                                 std::uint64_t version, std::vector<std::uint8_t>& buffer);
