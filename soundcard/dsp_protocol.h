#pragma once
// Byte-level handshakes with the DSP and the mixer, and the DMA count.
#include <cstdint>

// Sets the four DSP ports of soundCard from its basePort.
void deriveDspPorts();
// 1 when the DSP answered the reset with 0xAA within 100 polls.
int resetDsp();
// The KORSET form holds the reset with a 1 ms wait and derives the DSP ports
// from soundCard.basePort first.
int resetDspProbing();
// Each waits (bounded in emulated time) for the DSP and returns false on a
// time-out: the byte is then not written, or not read (byte becomes 0).
bool dspWrite(std::uint8_t value);
bool dspRead(std::uint8_t& byte);
// The version the DSP reports; false when it did not answer in time (the
// version is then formed with 0 for each byte that did not come).
bool queryDspVersion(double& version);

std::uint8_t readMixer(std::uint8_t reg);
void writeMixer(std::uint8_t reg, std::uint8_t value, std::uint8_t mask);

std::uint16_t readDmaCount8(std::uint8_t channel);
std::uint16_t readDmaCount16(std::uint8_t e);
