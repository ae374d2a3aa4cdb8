/*
 * Turns blocks of card samples into running level figures for the whole measurement and the
 * current period. measure scales samples to full scale and hands them on in stretches;
 * measureStretch weighs and averages them in fixed groups, publishes the figures through
 * showFigures and feeds the C-weighted samples to the peak detector. State is kept only up to the
 * last whole group, and the samples after it are worked out again on the next call. Peaks arrive
 * late, so sincePeriodBegan_ decides which period each belongs to, and finish must come last to
 * flush them.
 */
#include "analyser/analysis/sound_level_meter.h"

#include <algorithm>
#include <cmath>

#include "analyser/analysis/meter_lanes.h"

namespace {

// Any real level is smaller than infinity, so the first one taken becomes the minimum; hasMinimum
// tests for this same value.
constexpr double none = std::numeric_limits<double>::infinity();

LaneFigures noLaneFigures() {
  LaneFigures f{};
  std::fill(std::begin(f.fastMin), std::end(f.fastMin), none);
  return f;
}

// The sum of the lanes, in pairs, then pairs of pairs, as the lanes would.
double laneSum(const double* lanes) {
  return ((lanes[0] + lanes[1]) + (lanes[2] + lanes[3])) +
         ((lanes[4] + lanes[5]) + (lanes[6] + lanes[7]));
}

// The sample counts and cPeak are left alone: showFigures sets the former and notePeak the latter.
void showLaneFigures(const LaneFigures& lanes, LevelFigures& l) {
  l.aEnergy = laneSum(lanes.energy[0]);
  l.cEnergy = laneSum(lanes.energy[1]);
  l.zEnergy = laneSum(lanes.energy[2]);
  l.afMax = *std::max_element(std::begin(lanes.fastMax), std::end(lanes.fastMax));
  l.asMax = *std::max_element(std::begin(lanes.slowMax), std::end(lanes.slowMax));
  l.afMin = *std::min_element(std::begin(lanes.fastMin), std::end(lanes.fastMin));
}

}  // namespace

double meanSquareDb(double meanSquare) {
  if (meanSquare <= 0) return -std::numeric_limits<double>::infinity();
  return 10.0 * std::log10(2.0 * meanSquare);
}

double peakDb(double peak) {
  // A peak of 1 reads about 3.01 dB, since its square is 1 where a full-scale sine's mean square
  // is 0.5.
  return meanSquareDb(peak * peak);
}

SoundLevelMeter::SoundLevelMeter(double sampleRate)
    : rate_(sampleRate),
      weightings_(weightingGroups(sampleRate)),
      averages_(averageGroups(sampleRate)),
      lanes_{noLaneFigures(), noLaneFigures()},
      settleSamples_(static_cast<std::uint64_t>(std::ceil(5 * fastTimeConstant * sampleRate))) {}

void SoundLevelMeter::measure(const std::uint8_t* samples, SampleFormat format, unsigned count) {
  constexpr unsigned stretch = InterSamplePeak::stretch;
  double x[stretch];
  for (unsigned at = 0; at < count; at += stretch) {
    const unsigned n = std::min(stretch, count - at);
    if (format == SampleFormat::signed16) {
      meterLanes().fullScaleOf16Bit(samples + 2 * at, n, x);
    } else {
      // Byte 0 becomes -1.0, 128 becomes 0 and 255 becomes 0.9921875.
      for (unsigned i = 0; i < n; ++i) x[i] = (samples[at + i] - 128) / 128.0;
    }
    measureValues(x, n);
  }
}

void SoundLevelMeter::measureValues(const double* x, unsigned count) {
  constexpr unsigned stretch = InterSamplePeak::stretch;
  for (unsigned at = 0; at < count; at += stretch)
    measureStretch(x + at, std::min(stretch, count - at));
}

// The peak detector follows over the C-weighted samples. Only its pairs
// above the threshold at the stretch's start are looked at one by one
// (thresholds only rise within a period), each noted where its time puts
// it.
void SoundLevelMeter::measureStretch(const double* x, unsigned count) {
  constexpr unsigned most = InterSamplePeak::stretch + meterGroup;
  alignas(64) double in[most], a[most], c[most], fast[most], slow[most];
  const unsigned samples = begunCount_ + count;
  // With groups of 8, say, 3 waiting samples and 18 new ones make 21: 2 whole groups, 5 left over,
  // and padding with zeros up to 24.
  const unsigned whole = samples / meterGroup, left = samples % meterGroup;
  const unsigned padded = (whole + (left ? 1 : 0)) * meterGroup;
  std::copy_n(begun_, begunCount_, in);
  std::copy_n(x, count, in + begunCount_);
  std::fill(in + samples, in + padded, 0.0);
  const MeterLaneCode& lanes = meterLanes();
  const double start = static_cast<double>(groupStart_);
  const double periodFrom = static_cast<double>(periodStart_);
  const double settled = static_cast<double>(settleSamples_);
  lanes.weigh(weightings_, filterStates_, in, whole, a, c);
  const GroupSpan wholeSpan = {start, start + whole * meterGroup, periodFrom, settled};
  lanes.figures(averages_, averageValues_, in, a, c, whole, wholeSpan, lanes_, fast, slow);
  LaneTotals shown = lanes_;
  // The begun group runs on copies of the states, averages and figures, so its zero padding never
  // enters what is kept. Its span ends at the last real sample, not at the padded end.
  if (left) {
    const unsigned at = whole * meterGroup;
    double states[2 * GroupFilter::states];
    std::copy(std::begin(filterStates_), std::end(filterStates_), states);
    double values[2] = {averageValues_[0], averageValues_[1]};
    lanes.weigh(weightings_, states, in + at, 1, a + at, c + at);
    const GroupSpan begunSpan = {start + at, start + samples, periodFrom, settled};
    lanes.figures(averages_, values, in + at, a + at, c + at, 1, begunSpan, shown, fast + at,
                  slow + at);
  }
  // count is at least 1 here, as the callers' loops stop when no samples remain, so samples - 1 is
  // a valid index.
  showFigures(shown, groupStart_ + samples, fast[samples - 1], slow[samples - 1]);

  // The samples not seen before go to the peak detector.
  std::copy_n(c + begunCount_, count, peak_.stretchSamples());
  // Only whole groups move the start on; the rest waits in begun_ and is weighed again from the
  // states kept at groupStart_.
  groupStart_ += whole * meterGroup;
  std::copy_n(in + whole * meterGroup, left, begun_);
  begunCount_ = left;
  // Taken once before the loop, this is a lower bound; notePeak still compares each peak with the
  // current figures.
  const double least = peakThreshold();
  const long began = sincePeriodBegan_;
  if (peak_.findPeaks(count, least) > least) {
    for (unsigned i = 0; i < count; ++i) {
      if (!(peak_.peakAt(i) > least)) continue;
      // notePeak reads this count to choose the period. With a lag of 12 and began at 10, pairs 0
      // and 1 (counts 11 and 12) go to the ended period and pair 2 to the new one.
      sincePeriodBegan_ = began + i + 1;
      notePeak(peak_.peakAt(i));
    }
  }
  // The loop leaves the count at the last pair noted, or untouched, so it is set to the full
  // stretch here.
  sincePeriodBegan_ = began + count;
  peak_.advance(count);
}

void SoundLevelMeter::showFigures(const LaneTotals& totals, std::uint64_t samples, double fast,
                                  double slow) {
  total_.samples = samples;
  period_.samples = samples - periodStart_;
  showLaneFigures(totals.total, total_);
  showLaneFigures(totals.period, period_);
  fastValue_ = fast;
  slowValue_ = slow;
}

void SoundLevelMeter::beginPeriod() {
  endedPeriodPeak_ = period_.cPeak;
  period_ = LevelFigures{};
  lanes_.period = noLaneFigures();
  // A period may begin inside a group. The begun group's earlier samples are weighed again later,
  // and periodStart_, passed on in the span, marks where the new period's figures start.
  periodStart_ = groupStart_ + begunCount_;
  sincePeriodBegan_ = 0;
}

void SoundLevelMeter::finish() {
  // The detector's last pairs, as if silence followed, each where it belongs.
  for (int i = 0; i < InterSamplePeak::lag; ++i) {
    // Counted before the peak is noted, as in measureStretch. After lag steps the ended period's
    // peak is final, even if a period began just before.
    ++sincePeriodBegan_;
    notePeak(peak_.step(0.0, peakThreshold()));
  }
}
