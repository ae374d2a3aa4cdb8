#pragma once
// What KORSET's probes share: the state of the run, the test region of the
// DMA transfers, the warning beep of a wrong entry and the halt when an
// essential item cannot be found.
#include <cstdint>
#include <string>

#include "platform/dma_memory.h"

struct ProbingState {
  bool blasterFound = false;           // the BLASTER variable exists and is not empty
  std::string blaster;                 // its value
  std::uint8_t cardType = 0;           // T of the variable, 0 when not given
  double reportedDspVersion = 0;       // the version row 7 shows
  std::int16_t verifiedChannel = -1;   // channel proven in the current row, -1 = none
  std::uint16_t transferDone = 0;      // the last test transfer reached terminal count
  std::int16_t pollCount = 0;          // polls of the last test transfer
  DmaMemoryBlock testBlock;            // holds the test region
  std::uint8_t* testRegion = nullptr;  // at a 128 KB boundary inside testBlock
  std::uint8_t dmaPage = 0;            // page of the test region
};

extern ProbingState probing;

// The test region: the DMA target of KORSET's test transfers, placed at a
// 128 KB boundary (an even page) so that 8-bit and 16-bit transfers both
// land at its start.
constexpr unsigned testBlockBytes = 300000;

// Allocates the block and places the region; prints "Memory Allocation
// Error" and ends with exit code 1 when there is no memory.
void allocateTestBuffer();
// Frees the block; does nothing when none is held.
void releaseTestBuffer();

// The warning beep of a wrong entry: 440 Hz on the PC speaker for 100 ms,
// then 900 ms of silence.
void beep();

// Prints the general table and the halt message, releases the test region
// and ends the program with exit code 1. The message that caused the halt
// stays in its row of the result table.
[[noreturn]] void haltSetup();
