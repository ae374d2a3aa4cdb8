#pragma once
// What KORSET learns while it probes, besides its SoundCardConfig: one
// instance for the whole run.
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
