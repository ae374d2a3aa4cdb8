#include "analyser/analysis/sound_level_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

#include "tests/analysis/analog_meter.h"

namespace {

constexpr double amplitude = 0.5;
// The analog ideal on a grid of this many points per sample.
constexpr int oversampling = 32;

double ratio(double x) {
  return 10 * std::log10(x);
}

SoundLevelMeter meterOver(const std::function<double(double)>& signal, double rate,
                          double seconds) {
  SoundLevelMeter meter(rate);
  const long n = std::lround(seconds * rate);
  for (long i = 0; i < n; ++i) meter.step(signal(i / rate));
  meter.finish();
  return meter;
}

// Steady tones: the equivalent A and C levels against the analog networks'
// magnitude, over whole periods of the meter after the networks have settled.
TEST(SoundLevelMeter, SteadyTonesFollowTheAnalogWeightings) {
  for (double rate : {11025.0, 22050.0, 44100.0}) {
    for (int band = 10; band <= 42; ++band) {  // 10 Hz .. 16 kHz, thirds of an octave
      const double hz = std::pow(10.0, band / 10.0);
      if (hz > 0.45 * rate) break;
      const double tolerance = hz > 11000 ? 0.5 : 0.1;
      SoundLevelMeter meter(rate);
      // Whole periods of the tone, so that no part of one biases the mean.
      const double settle = 0.3, measured = std::ceil(std::max(0.5, 20 / hz) * hz) / hz;
      long i = 0;
      auto run = [&](double seconds) {
        for (long end = i + std::lround(seconds * rate); i < end; ++i)
          meter.step(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
      };
      run(settle);
      meter.beginPeriod();
      run(measured);
      const LevelFigures& p = meter.period();
      const double tone = amplitude * amplitude / 2;
      EXPECT_NEAR(ratio(p.aEquivalent() / tone), 20 * std::log10(analogA(hz)), tolerance)
          << "A " << hz << " Hz at " << rate;
      EXPECT_NEAR(ratio(p.cEquivalent() / tone), 20 * std::log10(analogC(hz)), tolerance)
          << "C " << hz << " Hz at " << rate;
      EXPECT_NEAR(ratio(p.zEquivalent() / tone), 0.0, 0.01) << "Z " << hz << " Hz at " << rate;
    }
  }
}

// Tone bursts and single cycles at 44.1 kHz, each at several places against
// the sampling instants: F and S maxima, the sound exposure and the C peak
// against the analog ideal for the same signal. (At lower rates the edges
// of a burst alias: its sampled form is no longer the same signal.)
TEST(SoundLevelMeter, BurstsMatchTheAnalogIdeal) {
  const struct {
    const char* name;
    double hz, cycles, sign;
  } bursts[] = {
      {"4 kHz 200 ms", 4000, 800, 1}, {"4 kHz 2 ms", 4000, 8, 1},
      {"4 kHz 0.25 ms", 4000, 1, 1},  {"8 kHz one cycle", 8000, 1, 1},
      {"500 Hz + half", 500, 0.5, 1}, {"500 Hz - half", 500, 0.5, -1},
  };
  for (double rate : {44100.0}) {
    for (const auto& b : bursts) {
      for (double offset : {0.0, 0.25, 0.37, 0.5, 0.75}) {
        const double start = 0.05 + offset / rate, length = b.cycles / b.hz;
        auto signal = [&](double t) {
          if (t < start || t >= start + length) return 0.0;
          return b.sign * amplitude * std::sin(2 * std::numbers::pi * b.hz * (t - start));
        };
        const double seconds = start + length + 1.0;
        const SoundLevelMeter meter = meterOver(signal, rate, seconds);
        const AnalogFigures ideal = simulateAnalogMeter(signal, seconds, rate * oversampling);
        const LevelFigures& l = meter.sinceStart();
        const std::string where =
            std::string(b.name) + " at " + std::to_string(rate) + " +" + std::to_string(offset);
        EXPECT_NEAR(ratio(l.afMax / ideal.afMax), 0.0, 0.1) << "LAFmax " << where;
        EXPECT_NEAR(ratio(l.asMax / ideal.asMax), 0.0, 0.1) << "LASmax " << where;
        EXPECT_NEAR(ratio(l.aEnergy / rate / ideal.aEnergy), 0.0, 0.1) << "LAE " << where;
        EXPECT_NEAR(2 * ratio(l.cPeak / ideal.cPeak), 0.0, 0.1) << "LCpeak " << where;
        if (rate == 44100.0 && offset == 0.0) {
          const double steadyA = amplitude * amplitude / 2 * std::pow(analogA(b.hz), 2);
          const double steadyC = amplitude * amplitude / 2 * std::pow(analogC(b.hz), 2);
          std::printf(
              "%-16s LAFmax-LA %7.2f (ideal %7.2f)  LASmax-LA %7.2f (%7.2f)  LAE-LA %7.2f (%7.2f)  "
              "LCpeak-LC %5.2f (%5.2f)\n",
              b.name, ratio(l.afMax / steadyA), ratio(ideal.afMax / steadyA),
              ratio(l.asMax / steadyA), ratio(ideal.asMax / steadyA),
              ratio(l.aEnergy / rate / steadyA), ratio(ideal.aEnergy / steadyA),
              peakDb(l.cPeak) - meanSquareDb(steadyC), peakDb(ideal.cPeak) - meanSquareDb(steadyC));
        }
      }
    }
  }
}

// After a tone stops the F and S levels fall at 10 lg e / tau dB a second.
TEST(SoundLevelMeter, FastAndSlowDecayRates) {
  const double rate = 44100;
  const struct {
    bool slow;
    double from, to, ideal;
  } cases[] = {{false, 0.2, 0.7, 10 * std::log10(std::exp(1.0)) / fastTimeConstant},
               {true, 1.0, 3.0, 10 * std::log10(std::exp(1.0)) / slowTimeConstant}};
  for (const auto& c : cases) {
    SoundLevelMeter meter(rate);
    auto level = [&] { return meanSquareDb(c.slow ? meter.slowLevel() : meter.fastLevel()); };
    const long toneEnd = std::lround(5 * rate), from = toneEnd + std::lround(c.from * rate),
               to = toneEnd + std::lround(c.to * rate);
    double levelFrom = 0;
    for (long i = 0; i < to; ++i) {
      meter.step(i < toneEnd ? amplitude * std::sin(2 * std::numbers::pi * 1000 * i / rate) : 0);
      if (i == from) levelFrom = level();
    }
    const double decay = (levelFrom - level()) / ((to - 1 - from) / rate);
    EXPECT_NEAR(decay, c.ideal, 0.1) << (c.slow ? "S" : "F");
    std::printf("decay %s %.2f dB/s (ideal %.2f)\n", c.slow ? "S" : "F", decay, c.ideal);
  }
}

// One second of a tone in ten: the equivalent level is the tone's less 10 dB.
TEST(SoundLevelMeter, IntermittentToneEquivalentLevel) {
  for (double rate : {11025.0, 44100.0}) {
    const SoundLevelMeter meter = meterOver(
        [](double t) {
          return t >= 4 && t < 5 ? amplitude * std::sin(2 * std::numbers::pi * 1000 * t) : 0.0;
        },
        rate, 10.0);
    const double tone = meanSquareDb(amplitude * amplitude / 2);
    EXPECT_NEAR(meanSquareDb(meter.sinceStart().aEquivalent()) - tone, -10.0, 0.02) << rate;
    EXPECT_NEAR(meanSquareDb(meter.sinceStart().zEquivalent()) - tone, -10.0, 0.02) << rate;
  }
}

}  // namespace

namespace {

// The smallest F level is the quiet stretch's, once the F average has
// settled; before that there is none.
TEST(SoundLevelMeter, SmallestFastLevelOnceSettled) {
  const double rate = 22050;
  const SoundLevelMeter meter = meterOver(
      [](double t) {
        const double a = t >= 2 && t < 5 ? amplitude / 10 : amplitude;
        return a * std::sin(2 * std::numbers::pi * 1000 * t);
      },
      rate, 13.0);  // the last loud stretch long enough for S to settle
  const LevelFigures& l = meter.sinceStart();
  const double loud = meanSquareDb(amplitude * amplitude / 2);
  EXPECT_NEAR(meanSquareDb(l.afMin), loud - 20, 0.05);
  EXPECT_NEAR(meanSquareDb(l.afMax), loud, 0.05);
  EXPECT_NEAR(meanSquareDb(l.asMax), loud, 0.05);
  const SoundLevelMeter early = meterOver([](double) { return amplitude; }, rate, 0.6);
  EXPECT_FALSE(early.sinceStart().hasMinimum());
  EXPECT_FALSE(early.period().hasMinimum());
}

}  // namespace

namespace {

// The largest magnitude between samples of steady tones up to 0.4 of the
// rate, faded in so that the onset adds nothing: the tone's amplitude,
// whatever its phase against the samples.
TEST(InterSamplePeak, FindsTheTopsOfTonesBetweenTheirSamples) {
  const double rate = 44100;
  for (double hz : {997.0, 4999.0, 8000.0, 12500.0, 17000.0}) {
    for (double phase : {0.0, 0.3, 1.1}) {
      InterSamplePeak peak;
      double largest = 0;
      for (int i = 0; i < 4410; ++i) {
        const double fade = i < 200 ? 0.5 - 0.5 * std::cos(std::numbers::pi * i / 200) : 1.0;
        const double x = fade * amplitude * std::sin(2 * std::numbers::pi * hz * i / rate + phase);
        largest = std::max(largest, peak.step(x, largest));
      }
      EXPECT_NEAR(20 * std::log10(largest / amplitude), 0.0, 0.02) << hz << " Hz, phase " << phase;
    }
  }
}

}  // namespace

namespace {

// Noise with bursts, as the card's 16-bit samples: many pairs near the
// largest so far, where a search that leaves out the wrong pairs shows.
std::vector<std::uint8_t> noisyBursts(unsigned n) {
  std::vector<std::uint8_t> bytes(2 * n);
  unsigned seed = 7;
  for (unsigned i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double burst = (i / 3000) % 2 ? 9000.0 : 400.0;
    const double v = burst * std::sin(0.37 * i) + static_cast<double>(seed >> 20) - 2048.0;
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    bytes[2 * i] = static_cast<std::uint8_t>(word & 0xff);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
  }
  return bytes;
}

void expectSameFigures(const LevelFigures& x, const LevelFigures& y, unsigned block) {
  EXPECT_EQ(x.aEnergy, y.aEnergy) << block;
  EXPECT_EQ(x.cEnergy, y.cEnergy) << block;
  EXPECT_EQ(x.zEnergy, y.zEnergy) << block;
  EXPECT_EQ(x.samples, y.samples) << block;
  EXPECT_EQ(x.afMax, y.afMax) << block;
  EXPECT_EQ(x.afMin, y.afMin) << block;
  EXPECT_EQ(x.asMax, y.asMax) << block;
  EXPECT_EQ(x.cPeak, y.cPeak) << block;
}

// Blocks of any length, across the meter's inner stretches and a period's
// start (in the quiet just before a burst, whose first tops belong to the
// new period), give exactly what the samples one by one give.
TEST(SoundLevelMeter, BlocksMeasureAsSampleBySample) {
  const unsigned n = 20000, periodStart = 2995;
  const std::vector<std::uint8_t> bytes = noisyBursts(n);
  SoundLevelMeter single(44100);
  for (unsigned i = 0; i < n; ++i) {
    if (i == periodStart) single.beginPeriod();
    single.step(sampleValue(bytes.data(), SampleFormat::signed16, static_cast<int>(i)) / 32768.0);
  }
  for (unsigned block : {1u, 255u, 256u, 257u, 1000u, 4096u}) {
    SoundLevelMeter blocks(44100);
    for (unsigned at = 0; at < n;) {
      const unsigned count = std::min({block, n - at, at < periodStart ? periodStart - at : n});
      if (at == periodStart) blocks.beginPeriod();
      blocks.measure(bytes.data() + 2 * at, SampleFormat::signed16, count);
      at += count;
    }
    expectSameFigures(blocks.sinceStart(), single.sinceStart(), block);
    expectSameFigures(blocks.period(), single.period(), block);
    EXPECT_EQ(blocks.endedPeriodPeak(), single.endedPeriodPeak()) << block;
    EXPECT_EQ(blocks.fastLevel(), single.fastLevel()) << block;
    EXPECT_EQ(blocks.slowLevel(), single.slowLevel()) << block;
  }
}

// The search that passes over pairs below the largest so far finds exactly
// the largest value that evaluating every pair finds: in noise with bursts,
// and in a tone at a quarter of the rate whose tops lie halfway between
// samples, faded in and then stepping up by 5 % (its samples stay below what
// the largest so far allows for, its midpoints do not).
TEST(InterSamplePeak, PassesOverOnlyPairsBelowTheLargest) {
  const std::vector<std::uint8_t> bytes = noisyBursts(20000);
  const std::function<double(int)> signals[] = {
      [&bytes](int i) { return sampleValue(bytes.data(), SampleFormat::signed16, i) / 32768.0; },
      [](int i) {
        const double fade = i < 200 ? 0.5 - 0.5 * std::cos(std::numbers::pi * i / 200) : 1.0;
        return fade * (i < 10000 ? 0.3 : 0.315) * std::cos(std::numbers::pi / 2 * (i + 0.5));
      },
  };
  for (const auto& signal : signals) {
    InterSamplePeak gated, everyPair;
    double largest = 0, largestOfAll = 0;
    for (int i = 0; i < 20000; ++i) {
      largest = std::max(largest, gated.step(signal(i), largest));
      largestOfAll = std::max(largestOfAll, everyPair.step(signal(i), 0.0));
    }
    EXPECT_GT(largest, 0.25);
    EXPECT_EQ(largest, largestOfAll);
  }
}

}  // namespace
