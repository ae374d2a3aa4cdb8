#pragma once
// A sound file on the emulated card's line input, for measuring a whole
// recording: the PC is built afresh (fast clock) as an sb16 at 220h with the
// DMA channels 1 and 5 and the file's first channel on its line input. A
// file of several channels, or one whose name the card description cannot
// carry, goes there as a mono copy in the temporary folder, removed when the
// file is unplugged (and by a signal that ends the program). The jack plays
// the file in a loop from the moment the PC starts; waitForStart brings the
// PC's time to where it begins again.
#include <cstdint>
#include <string>

class SoundFileOnLine {
 public:
  SoundFileOnLine() = default;
  SoundFileOnLine(const SoundFileOnLine&) = delete;
  SoundFileOnLine& operator=(const SoundFileOnLine&) = delete;
  ~SoundFileOnLine() { unplug(); }

  // "" on success; otherwise what is wrong (the caller names the file).
  std::string plug(const std::string& path);
  // Lets time pass until leadUs microseconds before the file begins again.
  void waitForStart(unsigned leadUs) const;
  void unplug();

  std::uint64_t frames() const { return frames_; }  // of the file, at its own rate
  int rate() const { return rate_; }                // Hz

 private:
  std::uint64_t frames_ = 0;
  int rate_ = 0;
  std::string copy_;  // the mono copy, if one was made
};

// The card plug builds.
constexpr std::uint16_t soundFileCardBase = 0x220;
constexpr std::uint8_t soundFileCardDma8 = 1, soundFileCardDma16 = 5;
