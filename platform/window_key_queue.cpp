/*
 * Holds two first-in, first-out queues; readers get a reference and remove what they have taken
 * themselves.
 */
#include "platform/window_key_queue.h"

namespace {

std::deque<std::uint8_t> windowKeys;
std::deque<MouseEvent> windowMouse;

}  // namespace

void keyboardPushFromWindow(std::uint8_t byte) {
  windowKeys.push_back(byte);
}

std::deque<std::uint8_t>& windowKeyQueue() {
  return windowKeys;
}

void mousePushFromWindow(const MouseEvent& event) {
  windowMouse.push_back(event);
}

std::deque<MouseEvent>& windowMouseQueue() {
  return windowMouse;
}
