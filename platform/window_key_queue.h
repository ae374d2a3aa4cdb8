#pragma once
// The keys and mouse events the window has taken and the keyboard has not
// read yet.
#include <cstdint>
#include <deque>

#include "platform/mouse_event.h"

// The window feeds its keys here (DOS codes; extended keys as 0, scan code).
void keyboardPushFromWindow(std::uint8_t byte);
// The keyboard reads them from the front.
std::deque<std::uint8_t>& windowKeyQueue();

// The window's clicks and wheel turns, in picture points.
void mousePushFromWindow(const MouseEvent& event);
std::deque<MouseEvent>& windowMouseQueue();
