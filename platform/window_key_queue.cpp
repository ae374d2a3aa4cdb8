/*
 * Holds the one key queue that the window fills and the keyboard empties.
 */
#include "platform/window_key_queue.h"

namespace {

std::deque<std::uint8_t> windowKeys;

}  // namespace

void keyboardPushFromWindow(std::uint8_t byte) {
  windowKeys.push_back(byte);
}

std::deque<std::uint8_t>& windowKeyQueue() {
  return windowKeys;
}
