#pragma once
// What is plugged into the card's input jacks: a signal in volts as a
// function of emulated time. Generators depend only on the moments asked
// for; a live input hands out what arrived after the recording began.
#include <cstddef>
#include <memory>
#include <vector>

#include "emulator/sample_moments.h"

class SignalSource {
 public:
  virtual ~SignalSource() = default;
  // A recording at rate (Hz) begins now; sources that stream drop what came
  // before.
  virtual void beginRecording(double rate) { (void)rate; }
  // Volts at the moments of frames k = 0 .. n-1 of at.
  virtual void render(const SampleMoments& at, std::size_t n, double* volts) = 0;
  // The volts render would give, where the source holds them already in
  // one piece that stays put until the next call: a pointer to them, so
  // that they need not be copied; otherwise nullptr, and render is asked.
  virtual const double* heldVolts(const SampleMoments& at, std::size_t n) {
    (void)at, (void)n;
    return nullptr;
  }
  // The machine is switched off: let go of host devices.
  virtual void switchOff() {}
  // True for a jack with nothing plugged in: its volts are all 0 and need
  // not be rendered.
  virtual bool silent() const { return false; }
  // True when a stretch of moments gets the same volts however it is cut
  // into renders (not so where a render's first moment is worked out in
  // seconds and the others from it).
  virtual bool alikeInAnyPieces() const { return false; }
};

// Several sources on one jack: their voltages add.
class SummedSource : public SignalSource {
 public:
  explicit SummedSource(std::vector<std::unique_ptr<SignalSource>> parts)
      : parts_(std::move(parts)) {}
  void beginRecording(double rate) override;
  void render(const SampleMoments& at, std::size_t n, double* volts) override;
  void switchOff() override;
  bool alikeInAnyPieces() const override;

 private:
  std::vector<std::unique_ptr<SignalSource>> parts_;
  std::vector<double> scratch_;
};
