#pragma once
// The emulated PC: its clock, memory and conventional-memory heap, the DMA
// controllers, the speaker and the sound card on one ISA bus. Every port
// access costs 1 µs; a port nobody answers reads 0xFF, as an empty bus does.
#include <cstdint>
#include <memory>

#include "emulator/audio_output.h"
#include "emulator/card.h"
#include "emulator/clock.h"
#include "emulator/conventional_heap.h"
#include "emulator/dma.h"
#include "emulator/memory.h"
#include "emulator/speaker.h"

// Reads of a pending count register after which fast mode jumps to the
// end of the transfer, so that poll loops do not take millions of steps.
constexpr unsigned fastPollsBeforeJump = 256;
// A poll of a count register reads its two bytes: a program that spins on
// it reads the low byte every countPollMicroseconds.
constexpr std::uint64_t countPollMicroseconds = 2;

class Bus {
 public:
  Bus(const CardDescription& description, PhysicalMemory& memory)
      : memory(memory), dma(memory), card(description, dma, clock) {}
  // Inline for the DMA controller's ports: a program waiting for a transfer
  // polls the count register hundreds of times a block.
  std::uint8_t in(std::uint16_t port) {
    clock.advance(1);
    if (!IsaDma::answers(port)) return inElsewhere(port);
    card.catchUpTo(clock.now());
    beforeCountRead(port);
    return dma.in(port);
  }
  void out(std::uint16_t port, std::uint8_t value);
  void delay(unsigned ms) { clock.advance(std::uint64_t{ms} * 1000); }

  EmulatedClock clock;
  PhysicalMemory& memory;  // outlives the bus: blocks handed out stay valid
  ConventionalHeap heap;
  IsaDma dma;
  Speaker speaker;
  Card card;
  AudioOutput audio;

  // Plays what sounds now on the host (real clock only, not once switched off).
  void refreshSound();
  // Silences everything and lets go of the host's audio devices for good.
  void switchOff();

 private:
  std::uint8_t inElsewhere(std::uint16_t port);
  // A program waiting for terminal count polls the count register. Only at
  // the low byte, so that the two bytes of one reading belong together.
  void beforeCountRead(std::uint16_t port) {
    const int channel = IsaDma::countRegisterChannel(port);
    if (channel < 0 || !dma.flipFlopAtLow(channel) || !card.reachesTerminalCount(channel)) return;
    // Fast mode jumps to the end of the transfer after a fixed number of
    // polls; real mode sleeps until it is done instead of spinning.
    if (clock.mode() == ClockMode::fast) {
      card.noteCountPoll(clock.now());
      if (card.countPolls() == 2 && card.spinsOnCount(countPollMicroseconds))
        return skipSpinningPolls(channel);
      if (card.countPolls() < fastPollsBeforeJump) return;
    }
    jumpToTerminalCount(channel);
  }
  void skipSpinningPolls(int channel);
  void jumpToTerminalCount(int channel);
  bool switchedOff_ = false;
};

// The speaker's square wave on the host, of its full scale.
constexpr double speakerLoudness = 0.2;
