#include "analyser/analysis/level_history.h"

#include <algorithm>

LevelHistory::LevelHistory(double sampleRate, std::uint64_t periodSamples, int firstBand,
                           int bandCount)
    : meter_(sampleRate),
      periodSamples_(periodSamples ? periodSamples : 1),
      firstBand_(std::clamp(firstBand, 0, maxBands)),
      bandCount_(std::clamp(bandCount, firstBand_, maxBands)) {}

void LevelHistory::measureBlock(const std::uint8_t* samples, SampleFormat format, unsigned count) {
  pieces_.clear();
  const unsigned bytes = format == SampleFormat::signed16 ? 2 : 1;
  unsigned at = 0;
  while (at < count) {
    const std::uint64_t toEnd = periodSamples_ - samplesDone_ % periodSamples_;
    const unsigned n = static_cast<unsigned>(std::min<std::uint64_t>(toEnd, count - at));
    meter_.measure(samples + at * bytes, format, n);
    samplesDone_ += n;
    at += n;
    Piece piece{n, n == toEnd, {}, 0};
    if (piece.endsPeriod) {
      piece.levels = meter_.period();
      piece.endSeconds = samplesDone_ / meter_.sampleRate();
      meter_.beginPeriod();
    }
    pieces_.push_back(piece);
  }
}

void LevelHistory::addBandPowers(const double* bandPower) {
  for (const Piece& piece : pieces_) {
    if (bandPower) {
      for (int b = firstBand_; b < bandCount_; ++b)
        current_.bandEnergy[b] += bandPower[b] * static_cast<double>(piece.samples);
      current_.bandSamples += piece.samples;
    }
    if (piece.endsPeriod) closePeriod(piece.levels, piece.endSeconds);
  }
  pieces_.clear();
}

void LevelHistory::closePeriod(const LevelFigures& levels, double endSeconds) {
  current_.levels = levels;
  current_.endSeconds = endSeconds;
  completed_.push_back(current_);
  current_ = LevelPeriod{};
}

void LevelHistory::finish() {
  addBandPowers(nullptr);  // a block measured but never analysed
  meter_.finish();
  if (meter_.period().samples > 0) closePeriod(meter_.period(), samplesDone_ / meter_.sampleRate());
}
