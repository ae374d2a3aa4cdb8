#pragma once
// The analyser's input on the card: the source and level of its setup on the
// mixer, the calibration row of that setting (zeroDbVolts), and the input
// column showing it.
#include <cstdint>

// The setup's level step and lowest level for the source on this card's mixer.
void setLevelRange(std::int16_t mic);
// Programs the mixer for the source at level (held inside the mixer's range),
// shows it, and with calibration on looks up its row, stepping the level up
// past rows of 0 V. Does nothing on a card without a mixer.
void applyInputSettings(std::int16_t mic, std::int16_t level);
