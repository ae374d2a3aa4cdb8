#pragma once
// Blocks recorded one after another without a gap: the card's
// auto-initialising transfer runs all the while into a ring of two halves
// behind the block at the start of sampleBuffer, and every half is copied to
// its place in the block as soon as the card has filled it. The block the
// analysis reads therefore stays where a single transfer puts it. Each half
// has to be taken before the card comes round to it again: the caller has
// the time of one block between two blocks.
#include <cstdint>
#include <functional>

#include "soundcard/block_acquisition.h"

class ContinuousRecording {
 public:
  // Needs a DSP with auto-initialising input (version 2.00 and up).
  static bool possible();

  // Starts recording blocks of count samples at rate. justBeforeStart, when
  // given, is called just before the DSP takes the last byte of its input
  // command, startLatencyUs before the recording begins. Returns 0, or
  // non-zero when the DSP did not take the commands.
  int start(std::uint16_t count, std::uint16_t rate,
            const std::function<void()>& justBeforeStart = {});
  // Waits for the next block and leaves it at the start of sampleBuffer.
  // Returns 0; 1 when the card stopped delivering (the time-out of a single
  // transfer); 2 when the caller came too late and samples were lost (the
  // recording is restarted, the block then follows the gap).
  int nextBlock();
  // Ends the transfer; the DSP is left idle.
  void stop();
  bool running() const { return running_; }

  // What the last byte of the input command costs until the recording begins:
  // the DSP's write-status poll and the write itself, one ISA cycle each.
  static constexpr unsigned startLatencyUs = 2;

 private:
  // Samples the card has written into the ring since the start.
  std::uint64_t written();
  // Polls until written() reaches samples (now: what it was); false when the
  // card stays behind for longer than it could.
  bool waitUntilWritten(std::uint64_t samples, std::uint64_t& now);

  TransferChannel channel_{};
  std::uint16_t count_ = 0, rate_ = 0;
  std::uint32_t half_ = 0;        // samples per half of the ring
  std::uint64_t delivered_ = 0;   // samples copied into blocks so far
  std::uint64_t wraps_ = 0;       // times the ring has been filled
  std::uint32_t lastInRing_ = 0;  // the ring position the last poll saw
  bool owedWrap_ = false;         // a wrap counted before its terminal-count bit was read
  bool running_ = false;
};
