/*
 * Holds the single ProbingState of the run and the services the probes share: the DMA test region,
 * the beep and the halt. allocateTestBuffer must run before testRegion and dmaPage are used;
 * haltSetup gives the block back itself before it ends the program.
 */
#include "korset/probing.h"

#include "korset/setup_screens.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "soundcard/sample_buffers.h"

ProbingState probing;

static constexpr std::uint32_t pageBytes = 0x10000;

void allocateTestBuffer() {
  probing.testBlock = allocateDmaMemory(testBlockBytes);
  if (!probing.testBlock.data) {
    consoleGoto(1, messageRow);
    consoleWrite("Memory Allocation Error\n");
    endProgram(1);
  }
  // The boundary lies less than 128 KB into the block, so the 2000 bytes the
  // tests use are always inside it.
  probing.dmaPage = sampleRegionPage(probing.testBlock.physical, true);
  const std::uint32_t start = probing.dmaPage * pageBytes;
  // The offset turns the physical boundary into a pointer: a block at 0x12345 with page 2 gives
  // 0x20000 - 0x12345 = 0xDCBB bytes.
  probing.testRegion = probing.testBlock.data + (start - probing.testBlock.physical);
}

void releaseTestBuffer() {
  if (!probing.testBlock.data) return;
  freeDmaMemory(probing.testBlock);
  // Emptying the block makes a second release do nothing.
  probing.testBlock = DmaMemoryBlock{};
  probing.testRegion = nullptr;
}

static constexpr std::uint16_t pitControlPort = 0x43;
static constexpr std::uint16_t pitChannel2Port = 0x42;
static constexpr std::uint16_t speakerControlPort = 0x61;  // bit 0 gate, bit 1 speaker data
static constexpr std::uint8_t channel2SquareWave = 0xB6;   // channel 2, lo/hi, mode 3, binary
static constexpr unsigned pitClockHz = 1193182;
static constexpr unsigned beepHz = 440;

void beep() {
  // 1193182 / 440 gives 2711 (0x0A97), sent as 0x97 and then 0x0A, the order the control word
  // sets.
  const unsigned divisor = pitClockHz / beepHz;
  outPort(pitControlPort, channel2SquareWave);
  outPort(pitChannel2Port, static_cast<std::uint8_t>(divisor & 0xFF));
  outPort(pitChannel2Port, static_cast<std::uint8_t>(divisor >> 8));
  // Reading the port first keeps its other bits unchanged.
  outPort(speakerControlPort, static_cast<std::uint8_t>(inPort(speakerControlPort) | 0x03));
  delayMs(100);
  outPort(speakerControlPort, static_cast<std::uint8_t>(inPort(speakerControlPort) & ~0x03));
  delayMs(900);
}

void haltSetup() {
  printGeneralTable();
  consoleGoto(1, messageRow);
  consoleWrite("As this entry is essential the progam is halted");
  releaseTestBuffer();
  endProgram(1);
}
