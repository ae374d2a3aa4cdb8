#pragma once
// The keys the window has taken and the keyboard has not read yet.
#include <cstdint>
#include <deque>

// The window feeds its keys here (DOS codes; extended keys as 0, scan code).
void keyboardPushFromWindow(std::uint8_t byte);
// The keyboard reads them from the front.
std::deque<std::uint8_t>& windowKeyQueue();
