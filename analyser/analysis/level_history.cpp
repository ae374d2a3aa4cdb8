/*
 * Cuts the sample stream into periods of fixed length and joins meter figures and band energies
 * that arrive at different times. measureBlock runs the meter and notes in pieces_ which period
 * each stretch of the block belongs to; addBandPowers must follow before the next block, since it
 * spreads the powers over those pieces. Ended periods queue in ended_ until peak and bands are
 * both final, then move to completed_ in order.
 */
#include "analyser/analysis/level_history.h"

#include <algorithm>

// bandCount is the index past the last band, so clamping it to firstBand_ or more gives at worst
// an empty range. A period of 0 would divide by zero in measureBlock.
LevelHistory::LevelHistory(double sampleRate, std::uint64_t periodSamples, int firstBand,
                           int bandCount)
    : meter_(sampleRate),
      periodSamples_(periodSamples ? periodSamples : 1),
      firstBand_(std::clamp(firstBand, 0, maxBands)),
      bandCount_(std::clamp(bandCount, firstBand_, maxBands)) {}

void LevelHistory::measureBlock(const std::uint8_t* samples, SampleFormat format, unsigned count) {
  pieces_.clear();
  const unsigned bytes = format == SampleFormat::signed16 ? 2 : 1;
  std::uint64_t piece = 0;
  for (unsigned at = 0; at < count;) {
    // Up to the period's end or to where the ended period's peak is final.
    const std::uint64_t toEnd = periodSamples_ - samplesDone_ % periodSamples_;
    std::uint64_t run = std::min<std::uint64_t>(toEnd, count - at);
    if (!meter_.endedPeriodPeakFinal())
      run = std::min<std::uint64_t>(run, meter_.samplesUntilPeakFinal());
    meter_.measure(samples + at * bytes, format, static_cast<unsigned>(run));
    samplesDone_ += run;
    at += static_cast<unsigned>(run);
    piece += run;
    if (meter_.endedPeriodPeakFinal()) notePeakFinal();
    if (run == toEnd) {
      // The index is the slot endPeriod fills next. With periods of 1000, 900 samples done and
      // ended_ empty, a block of 256 gives {100, 0} and {156, -1}.
      pieces_.push_back({piece, static_cast<long>(ended_.size())});
      piece = 0;
      endPeriod();
    }
  }
  if (piece > 0) pieces_.push_back({piece, -1});
}

void LevelHistory::endPeriod() {
  Ended e;
  e.period = current_;
  e.period.levels = meter_.period();
  e.period.endSeconds = samplesDone_ / meter_.sampleRate();
  ended_.push_back(e);
  current_ = LevelPeriod{};
  meter_.beginPeriod();
}

void LevelHistory::notePeakFinal() {
  for (Ended& e : ended_) {
    if (e.peakFinal) continue;
    e.period.levels.cPeak = meter_.endedPeriodPeak();
    e.peakFinal = true;
    return;
  }
}

void LevelHistory::addBands(LevelPeriod& period, const double* bandPower,
                            std::uint64_t samples) const {
  if (!bandPower) return;
  for (int b = firstBand_; b < bandCount_; ++b)
    period.bandEnergy[b] += bandPower[b] * static_cast<double>(samples);
  period.bandSamples += samples;
}

void LevelHistory::addBandPowers(const double* bandPower) {
  for (const Piece& piece : pieces_)
    addBands(piece.period < 0 ? current_ : ended_[piece.period].period, bandPower, piece.samples);
  pieces_.clear();
  // Set even when bandPower is null, or a period without band powers would block the queue.
  for (Ended& e : ended_) e.bandsFinal = true;
  moveComplete();
}

void LevelHistory::moveComplete() {
  while (!ended_.empty() && ended_.front().peakFinal && ended_.front().bandsFinal) {
    completed_.push_back(ended_.front().period);
    ended_.pop_front();
  }
}

void LevelHistory::finish() {
  addBandPowers(nullptr);  // a block measured but never analysed
  meter_.finish();
  notePeakFinal();
  moveComplete();
  // A measurement that stops exactly on a period's end adds no empty period.
  if (meter_.period().samples == 0) return;
  current_.levels = meter_.period();
  current_.endSeconds = samplesDone_ / meter_.sampleRate();
  completed_.push_back(current_);
  current_ = LevelPeriod{};
}
