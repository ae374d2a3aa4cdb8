// A sound file at another rate than the card's: what the card records of
// tones in and out of the band both rates can carry, the loop point, and
// the same samples whatever way and under whichever clock they are asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "emulator/converter.h"
#include "emulator/machine.h"
#include "emulator/sound_file_source.h"
#include "tests/emulator/card_driver.h"
#include "tests/support/common/wav_bytes.h"
#include "tests/support/common/work_folder.h"

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

class SoundFileConversionTest : public ::testing::Test {
 protected:
  void SetUp() override { setClockMode(ClockMode::fast); }
  void TearDown() override { setClockMode(ClockMode::fast); }
  // A mono float WAV of the samples at rate, in a scratch file.
  std::string write(int rate, const std::vector<float>& samples) {
    std::ofstream(path_, std::ios::binary) << floatWavBytes(rate, 1, samples);
    return path_.string();
  }

 private:
  WorkFolder folder_;
  std::filesystem::path path_ = folder_.path() / "conversion.wav";
};

// length samples at rate of sines of the given hertz, each of amplitude.
std::vector<float> tones(int rate, std::size_t length, const std::vector<double>& hertz,
                         double amplitude) {
  std::vector<float> samples(length);
  for (std::size_t i = 0; i < length; ++i) {
    double sum = 0;
    for (double f : hertz) sum += amplitude * std::sin(twoPi * f * static_cast<double>(i) / rate);
    samples[i] = static_cast<float>(sum);
  }
  return samples;
}

// The amplitude of the whole-hertz frequency in exactly one second of
// samples at rate (a plain DFT at that one frequency).
double amplitudeAt(const std::vector<std::int16_t>& samples, double rate, double hertz) {
  std::complex<double> sum = 0;
  for (std::size_t k = 0; k < samples.size(); ++k)
    sum += static_cast<double>(samples[k]) * std::polar(1.0, -twoPi * hertz * k / rate);
  return 2 * std::abs(sum) / static_cast<double>(samples.size());
}

// The card records one second of a file of one second, which loops: every
// whole-hertz tone falls on a frequency of the analysis exactly. Each file
// holds the tone and a 1009 Hz one, both at 0.45 of full scale; the second
// keeps the card's rounding from hiding what lies below its last bit. The
// level is that of what arrives at heard hertz, against the tone's level
// in the file: a tone inside 0.9 of the lower Nyquist frequency arrives
// within 0.1 dB, and whatever the conversion folds back from above that
// frequency (the alias of a tone the card's rate cannot carry, the image of
// a tone of a file at a lower rate) arrives 100 dB or more below.
TEST_F(SoundFileConversionTest, TonesInTheBandPassAndWhatLiesAboveItIsRejected) {
  enum Expect { passes, rejected };
  struct Case {
    int fileRate;
    double tone;
    int cardRate;
    double heard;  // hertz at which the card records it
    Expect expect;
  } cases[] = {
      {48000, 4961, 11025, 4961, passes},     // 0.9 of 5512.5 Hz
      {48000, 15000, 11025, 3975, rejected},  // would alias to 15000 - 11025
      {48000, 5600, 11025, 5425, rejected},   // just above 5512.5 Hz
      {48000, 19845, 44100, 19845, passes},   // 0.9 of 22050 Hz
      {48000, 22500, 44100, 21600, rejected},
      {48000, 23900, 44100, 20200, rejected},
      {22050, 9922, 44100, 9922, passes},     // 0.9 of 11025 Hz
      {22050, 9922, 44100, 12128, rejected},  // its image, 22050 - 9922
      {22050, 3000, 44100, 19050, rejected},
      {44100, 9922, 22050, 9922, passes},
      {44100, 12000, 22050, 10050, rejected},
      {11025, 4961, 44100, 4961, passes},
      {11025, 4961, 44100, 6064, rejected},
      {44100, 19845, 44100, 19845, passes},  // the file's own rate
  };
  const double amplitude = 0.45;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fileRate) + " Hz file, " + std::to_string(c.tone) +
                 " Hz tone, card at " + std::to_string(c.cardRate) + " Hz, heard at " +
                 std::to_string(c.heard) + " Hz");
    const std::string path =
        write(c.fileRate, tones(c.fileRate, c.fileRate, {c.tone, 1009}, amplitude));
    ASSERT_EQ(configureMachine("sb16 line=file:" + path), "");
    ASSERT_TRUE(driverResetDsp(0x220));
    driverSelectCt1745Input(0x220, false);
    const auto cardRate = static_cast<std::uint16_t>(c.cardRate);
    const std::vector<std::int16_t> got = driverRecord16(0x220, cardRate, cardRate);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(c.cardRate));
    const double level =
        20 * std::log10(amplitudeAt(got, c.cardRate, c.heard) / (amplitude * 32768));
    if (c.expect == passes) {
      EXPECT_NEAR(level, 0.0, 0.1) << "dB";
    } else {
      EXPECT_LT(level, -100.0) << "dB";
    }
  }
}

// A sine with a whole number of periods in the file loops as one endless
// sine, whatever the loop's length against the rates: across many loop
// points, and from moments long after the start, every converted sample is
// the sine at its moment.
TEST_F(SoundFileConversionTest, TheLoopPointJoinsLikeAnyOtherMoment) {
  struct Case {
    int fileRate;
    double tone;
    int periods;  // of the tone in the file
    ExactRate cardRate;
    std::uint64_t startMicroseconds;
  } cases[] = {
      {48000, 1000, 101, {44100}, 0},            // 4848 samples: no whole number of 160
      {48000, 1000, 101, {44100}, 3600010000},   // an hour in
      {22050, 2450, 7, {44100}, 12500000},       // a loop of 63 samples
      {44100, 1050, 5, {1000000, 91}, 1000000},  // the 8-bit path's 10989 Hz
      {8000, 50, 1, {11025}, 300000},            // a loop of 160 samples
      {96000, 3000, 3001, {22050}, 100000000},
  };
  const double amplitude = 0.5;
  for (const Case& c : cases) {
    const double cardRate = c.cardRate.hz(), start = c.startMicroseconds / 1e6;
    SCOPED_TRACE(std::to_string(c.fileRate) + " Hz to " + std::to_string(cardRate) + " Hz from " +
                 std::to_string(start) + " s");
    const auto length = static_cast<std::size_t>(std::lround(c.periods * c.fileRate / c.tone));
    std::string error;
    auto source = SoundFileSource::open(
        write(c.fileRate, tones(c.fileRate, length, {c.tone}, amplitude)), 1.0, error);
    ASSERT_NE(source, nullptr) << error;
    // Three seconds at least, so that the loop point passes many times.
    std::vector<double> volts(static_cast<std::size_t>(3 * cardRate));
    source->render({c.startMicroseconds, c.cardRate}, volts.size(), volts.data());
    const double first = std::round(start * cardRate);
    double worst = 0;
    for (std::size_t k = 0; k < volts.size(); ++k) {
      const double cycles = c.tone * (first + static_cast<double>(k)) / cardRate;
      const double want = amplitude * std::sin(twoPi * (cycles - std::floor(cycles)));
      worst = std::max(worst, std::fabs(volts[k] - want));
    }
    EXPECT_LT(20 * std::log10(worst / amplitude), -100.0) << "dB off the sine";
  }
}

// Noise-like samples, so that every converted sample differs.
std::vector<float> noise(std::size_t length) {
  std::vector<float> samples(length);
  unsigned state = 1;
  for (float& s : samples) {
    state = state * 1103515245u + 12345u;
    s = static_cast<float>((state >> 9) & 0xFFFF) / 65536.0f - 0.5f;
  }
  return samples;
}

// The card asks for a recording in pieces of any size, from any moment,
// starting again whenever a program records anew; the samples it gets are
// those of one converted signal all the same, bit for bit: in one piece or
// many, after reading elsewhere, and from another source of the same file.
TEST_F(SoundFileConversionTest, EverySampleIsTheSameHoweverItIsAskedFor) {
  const ExactRate rate{44100};
  const std::string path = write(48000, noise(30011));
  std::string error;
  auto whole = SoundFileSource::open(path, 1.0, error);
  auto pieces = SoundFileSource::open(path, 1.0, error);
  ASSERT_NE(pieces, nullptr) << error;
  const SampleMoments start{5000000, rate};
  const std::size_t n = 200000;  // several seconds: through the conversion's runs
  std::vector<double> want(n), got(n);
  whole->render(start, n, want.data());
  // Elsewhere first (later, then earlier), then the span in growing pieces.
  std::vector<double> elsewhere(5000);
  pieces->render({7500000, rate}, elsewhere.size(), elsewhere.data());
  pieces->render({4000000, rate}, elsewhere.size(), elsewhere.data());
  std::size_t done = 0;
  for (std::size_t piece = 1; done < n; piece = piece * 3 + 1) {
    const std::size_t take = std::min(piece, n - done);
    pieces->render(start.after(done), take, got.data() + done);
    done += take;
  }
  EXPECT_EQ(got, want);
  // A piece from the middle, asked afresh, is the same as well.
  std::vector<double> middle(1000);
  pieces->render(start.after(123456), middle.size(), middle.data());
  EXPECT_TRUE(std::equal(middle.begin(), middle.end(), want.begin() + 123456));
}

// The runs kept once converted are the runs streamed as they are read, and
// streaming gives the same samples however it is read: from the start of a
// run, within it after a later piece (going back starts the run again), and
// across runs; at a whole-hertz rate and at the 8-bit path's fraction.
TEST_F(SoundFileConversionTest, KeptRunsAreTheStreamedOnes) {
  const std::vector<float> loop = noise(30011);
  for (const ExactRate rate : {ExactRate{44100}, ExactRate{1000000, 91}}) {
    SCOPED_TRACE(rate.hz());
    LoopResampler kept(loop, 48000, rate, 0.5), streamed(loop, 48000, rate, 0.5, 0);
    const std::int64_t first = 123457;
    const std::size_t n = 200000;  // through several runs of at least 65536
    std::vector<double> want(n), got(n);
    kept.read(first, n, want.data());
    std::vector<double> later(3000);
    for (const std::int64_t ahead : {150000, 2000}) {  // in another run, then in first's
      streamed.read(first + ahead, later.size(), later.data());
      EXPECT_TRUE(std::equal(later.begin(), later.end(), want.begin() + ahead)) << ahead;
    }
    // Back inside that run, then onwards in pieces.
    streamed.read(first, 1000, got.data());
    for (std::size_t done = 1000; done < n; done += 7919)
      streamed.read(first + static_cast<std::int64_t>(done), std::min<std::size_t>(7919, n - done),
                    got.data() + done);
    EXPECT_EQ(got, want);
  }
}

// The samples handed out in place are the ones read: inside a run, at its
// ends, and never across two runs or from a converter that keeps none.
TEST_F(SoundFileConversionTest, HeldSamplesAreTheReadOnes) {
  const std::vector<float> loop = noise(30011);
  LoopResampler kept(loop, 48000, ExactRate{44100}, 0.5), streamed(loop, 48000, {44100}, 0.5, 0);
  const std::size_t n = 200000;  // through several runs of at least 65536
  std::vector<double> want(n);
  kept.read(0, n, want.data());
  std::size_t found = 0, refused = 0;
  for (std::size_t first = 0; first + 4096 <= n; first += 4093) {
    const double* held = kept.held(static_cast<std::int64_t>(first), 4096);
    if (held == nullptr) {
      ++refused;
      continue;
    }
    ++found;
    EXPECT_TRUE(std::equal(held, held + 4096, want.begin() + static_cast<std::ptrdiff_t>(first)))
        << first;
  }
  EXPECT_GT(found, 40u);
  EXPECT_GE(refused, 2u) << "the runs' joins";
  EXPECT_EQ(kept.held(0, n), nullptr) << "more than a run";
  EXPECT_EQ(streamed.held(0, 1000), nullptr);
}

// What the card records of a file at another rate, under the fast clock
// and the real one, is a stretch of the converted signal that another
// source of the same file gives for the recording's moments.
TEST_F(SoundFileConversionTest, BothClocksRecordTheSameConvertedSignal) {
  const std::string path = write(48000, noise(48000));
  std::string error;
  auto reference = SoundFileSource::open(path, 1.0, error);
  ASSERT_NE(reference, nullptr) << error;
  const std::uint16_t rate = 22050;
  const std::uint16_t count = 2000;  // 91 ms
  for (ClockMode mode : {ClockMode::fast, ClockMode::real}) {
    SCOPED_TRACE(mode == ClockMode::fast ? "fast clock" : "real clock");
    setClockMode(mode);
    ASSERT_EQ(configureMachine("sb16 line=file:" + path), "");
    ASSERT_TRUE(driverResetDsp(0x220));
    driverSelectCt1745Input(0x220, false);
    driverProgramDma(5, 2, 0, count);
    driverStartInput16(0x220, rate, count);
    const std::uint64_t start = emulatedMicroseconds();
    ASSERT_TRUE(driverWaitTerminalCount(5));
    const std::vector<std::int16_t> got = samples16(0x20000, count);
    // The moment read here is after the card's own start, by a little or,
    // when the test is held up, by more.
    const int before = rate / 10, after = 8;
    std::vector<double> volts(count + before + after);
    // before samples of 22050 Hz last 100 ms; the card started after 0.
    const std::uint64_t from = start > 100000 ? start - 100000 : 0;
    reference->render({from, {rate}}, volts.size(), volts.data());
    int matches = 0;
    for (int offset = 0; offset <= before + after; ++offset) {
      bool all = true;
      for (std::size_t k = 0; k < count && all; ++k)
        all = static_cast<std::int16_t>(convertSample(volts[offset + k], true, true)) == got[k];
      matches += all;
    }
    EXPECT_EQ(matches, 1);
  }
}

}  // namespace
