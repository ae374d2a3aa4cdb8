/*
 * Both waits block until a key comes; the yes/no question has no default key.
 */
#include "korset/setup_keys.h"

#include <cstdint>

#include "platform/keyboard.h"

void waitForAnyKey() {
  readWholeKey();
}

int waitForYesNo() {
  for (;;) {
    const std::uint8_t key = readWholeKey();
    if (key == 'y' || key == 'Y') return 1;
    if (key == 'n' || key == 'N') return 0;
  }
}
