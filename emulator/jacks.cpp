/*
 * Renders each part for the same moments into one scratch buffer, sums the volts, and forwards
 * recording starts and switch-off.
 */
#include "emulator/jacks.h"

#include <algorithm>

void SummedSource::beginRecording(double rate) {
  for (auto& part : parts_) part->beginRecording(rate);
}

void SummedSource::render(const SampleMoments& at, std::size_t n, double* volts) {
  // Zeroed first because the parts are added; with none, it stays silent.
  std::fill(volts, volts + n, 0.0);
  scratch_.resize(n);
  for (auto& part : parts_) {
    part->render(at, n, scratch_.data());
    for (std::size_t k = 0; k < n; ++k) volts[k] += scratch_[k];
  }
}

bool SummedSource::alikeInAnyPieces() const {
  return std::all_of(parts_.begin(), parts_.end(),
                     [](const auto& part) { return part->alikeInAnyPieces(); });
}

void SummedSource::switchOff() {
  for (auto& part : parts_) part->switchOff();
}
