#pragma once
// The emulated PC as the platform layer sees it: configured once from the
// card description (KOR_CARD), then driven through the port layer.
#include <cstdint>
#include <string>

#include "emulator/clock.h"

// Builds the machine from scratch (memory, DMA, card, heap, clock at 0) from
// the card description; "" on success, otherwise a message naming the word
// that cannot be used and listing the accepted forms. An empty description
// is an sb16 with nothing plugged in. On failure the previous machine stays.
std::string configureMachine(const std::string& cardDescription);

// The same, telling what came of it. A live input that finds no capture
// device is not a mistyped word: its message is one line naming what was
// asked for and the devices there are. "live:?" lists the capture devices,
// one a line, in place of building anything.
enum class MachineSetup { ready, badDescription, noCaptureDevice, captureDevicesListed };
std::string configureMachine(const std::string& cardDescription, MachineSetup& setup);

void setClockMode(ClockMode mode);  // fast until told otherwise
ClockMode clockMode();
std::uint64_t emulatedMicroseconds();
// Fast mode jumps; real mode sleeps until the wall clock has caught up,
// calling the idle hook at least every 10 ms.
void advanceEmulatedTime(std::uint64_t us);
// Called while the emulated PC sleeps in real mode, so a window stays alive.
void setMachineIdleHook(void (*hook)());
// Silences the FM tone and the speaker and closes the audio devices.
void machineSwitchOff();

// The bus under the port layer.
std::uint8_t machinePortIn(std::uint16_t port);
void machinePortOut(std::uint16_t port, std::uint8_t value);
void machineDelayMs(unsigned ms);

// True while a host audio output device is open (for tests).
bool machineAudioOutputOpen();

// The first megabyte, with every sample due by now already in it.
std::uint8_t* emulatedMemory();
// The conventional-memory heap: physical address of a new block, 0 when it
// does not fit; release takes what allocate gave.
std::uint32_t allocateConventionalMemory(std::size_t bytes);
void releaseConventionalMemory(std::uint32_t physical);
