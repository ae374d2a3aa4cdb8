#pragma once
// Drives the emulated card through the port layer, as a program would:
// the handshakes and DMA programming the tests of the emulator need.
#include <cstdint>
#include <vector>

bool driverResetDsp(std::uint16_t base);
void driverDspWrite(std::uint16_t base, std::uint8_t value);
// The next byte from the DSP, or -1 when none arrives within 1000 polls.
int driverDspRead(std::uint16_t base);
void driverWriteMixer(std::uint16_t base, std::uint8_t reg, std::uint8_t value);
std::uint8_t driverReadMixer(std::uint16_t base, std::uint8_t reg);

// The page register port of each DMA channel, as the PC wires them.
inline constexpr std::uint8_t dmaPagePort[8] = {0x87, 0x83, 0x81, 0x82, 0x8F, 0x8B, 0x89, 0x8A};
// The port of a channel's address register; its count register follows
// (one port up on channels 0-3, two on 4-7).
inline std::uint16_t dmaAddressPort(int channel) {
  return static_cast<std::uint16_t>(channel < 4 ? 2 * channel : 0xC0 + 4 * (channel - 4));
}

// One single-cycle write-to-memory transfer of count units on channel
// (0-3 bytes, 5-7 words) starting at address (in units) of page.
void driverProgramDma(int channel, std::uint8_t page, std::uint16_t address, std::uint16_t count);
std::uint16_t driverReadCount(int channel);
// Polls the count until terminal count; false after maxPolls polls.
bool driverWaitTerminalCount(int channel, long maxPolls = 100000000);

// Starts the DSP's 8-bit single-cycle input (0x24, or 0x48/0x99 above 16000
// Hz) with the time constant tc, or the 16-bit input (0x42 rate, 0xBA 0x10).
void driverStartInput8(std::uint16_t base, std::uint8_t tc, std::uint16_t count, bool highSpeed);
void driverStartInput16(std::uint16_t base, std::uint16_t rate, std::uint16_t count);

// Records one 16-bit block on channel 5 into page 2 and returns it (empty
// when the transfer did not finish).
std::vector<std::int16_t> driverRecord16(std::uint16_t base, std::uint16_t rate,
                                         std::uint16_t count);
// Programs a CT1745 at base for the line input (volume field 31 = 0 dB) or
// the microphone, as the analyser does.
void driverSelectCt1745Input(std::uint16_t base, bool mic, std::uint8_t volume = 0xF8);
double rmsOf(const std::vector<std::int16_t>& samples);

// The signed 16-bit samples at a physical address.
std::vector<std::int16_t> samples16(std::uint32_t physical, std::size_t count);
