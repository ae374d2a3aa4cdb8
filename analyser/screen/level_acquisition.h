#pragma once
// One block from the card with the level meter drawn from it.
#include <cstdint>

extern std::int16_t overload;
// 1 when the latest block did not land (the card did not finish the
// transfer); the message has been shown and the block is not to be used.
extern std::int16_t acquisitionTimedOut;

void acquireWithLevel(std::int16_t count);
