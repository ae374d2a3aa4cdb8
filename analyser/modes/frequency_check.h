#pragma once
// The calibration tone's frequency as the card records it, and the sampling
// rate that puts it back on 1000 Hz when the card's clock is off.
#include <cstdint>

// The transform line with the largest power among lines 0 .. blockSize/2 - 1,
// taken only when strictly larger, so the lowest of equal lines wins; 0 when
// every line is 0.
std::int16_t strongestLine();
// The frequency of line at the current sampling rate and block size.
double lineFrequency(std::int16_t line);
// The rate that puts a tone found at peak Hz (measured at rate) on 1000 Hz:
// rate * 1000 / peak, truncated, when the tone lies more than 3 % away from
// 1000 Hz. rate itself when the tone is close enough, when there is no tone
// (peak 0) or when the corrected rate would not fit the 16-bit rate.
std::uint16_t rateForCalibrationTone(double peak, std::uint16_t rate);
