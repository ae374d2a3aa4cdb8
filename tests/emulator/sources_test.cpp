#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <utility>

#include "emulator/converter.h"
#include "emulator/machine.h"
#include "emulator/signal_generators.h"
#include "emulator/sound_file_source.h"
#include "tests/emulator/card_driver.h"
#include "tests/support/common/wav_bytes.h"
#include "tests/support/common/work_folder.h"

namespace {

// A WAV of 16-bit samples written with libsndfile.
void writeWav(const std::filesystem::path& path, int rate, int channels,
              const std::vector<std::int16_t>& interleaved) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A failed ASSERT returns from this helper only; the calling test goes on and then meets a
  // missing file.
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // The count is in frames, one sample for each channel: 44100 interleaved stereo samples are
  // 22050 frames.
  sf_writef_short(file, interleaved.data(), interleaved.size() / channels);
  // Closing completes the file, so it has to happen before the machine opens it.
  sf_close(file);
}

class SourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { setClockMode(ClockMode::fast); }
  std::filesystem::path file(const std::string& name) const { return folder_.path() / name; }
  WorkFolder folder_;
};

// Samples that hardly repeat, spread over the whole 16-bit range.
std::vector<std::int16_t> patternSamples(std::size_t n) {
  // The values start -30000, -22081, -14162 and wrap within -30000 to 29999. As 7919 shares no
  // factor with 60000, no value recurs in the first 60000 samples, so a recording of several
  // samples fits a shorter pattern at one offset only.
  std::vector<std::int16_t> samples(n);
  for (std::size_t k = 0; k < n; ++k)
    samples[k] = static_cast<std::int16_t>((k * 7919) % 60000 - 30000);
  return samples;
}

// The moment of the k-th sample of a recording at another rate than the
// file's, starting at start: the file plays in absolute time, converted to
// the card's rate, its converted sample m sounding at m / rate seconds, and
// the recording begins at the converted sample nearest to its start.
double convertedMoment(double start, double rate, int k) {
  return (std::round(start * rate) + k) / rate;
}

// Where in the looped file the recording starts, or -1.
long findOffset(const std::vector<std::int16_t>& file, const std::vector<std::int16_t>& got) {
  // Tries each offset in turn and gives it up at the first sample that differs; the index wraps,
  // so the recording may be longer than the file. An empty recording would match at offset 0,
  // hence the size checks before the calls.
  for (std::size_t offset = 0; offset < file.size(); ++offset) {
    bool all = true;
    for (std::size_t k = 0; k < got.size() && all; ++k)
      all = got[k] == file[(offset + k) % file.size()];
    if (all) return static_cast<long>(offset);
  }
  return -1;
}

TEST_F(SourcesTest, FileAtTheCardsRatePlaysItsOwnSamplesLooped) {
  const std::vector<std::int16_t> samples = patternSamples(3000);
  auto path = file("file_source.wav");
  writeWav(path, 44100, 1, samples);
  ASSERT_EQ(configureMachine("sb16 line=file:" + path.string()), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);
  auto got = driverRecord16(0x220, 44100, 8000);  // longer than the file: it loops
  ASSERT_EQ(got.size(), 8000u);
  // A match means that every sample came through unchanged, without interpolation or scaling. The
  // offset itself is left open because it depends on the emulated moment at which input began.
  EXPECT_GE(findOffset(samples, got), 0);
}

TEST_F(SourcesTest, StereoFileIsMixedToMonoAndAnotherRateIsResampled) {
  const int fileRate = 22050;
  std::vector<std::int16_t> stereo;
  for (int k = 0; k < fileRate; ++k) {  // one second: 1 kHz on the left, silence on the right
    stereo.push_back(static_cast<std::int16_t>(
        std::lround(16000 * std::sin(2 * std::numbers::pi * 1000 * k / fileRate))));
    stereo.push_back(0);
  }
  auto path = file("stereo.wav");
  writeWav(path, fileRate, 2, stereo);
  ASSERT_EQ(configureMachine("sb16 mic=file:" + path.string()), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, true);
  for (std::uint16_t rate : {44100, 11025}) {
    SCOPED_TRACE(rate);
    driverProgramDma(5, 2, 0, 8000);
    driverStartInput16(0x220, rate, 8000);
    double start = emulatedMicroseconds() / 1e6;
    ASSERT_TRUE(driverWaitTerminalCount(5));
    std::vector<std::int16_t> got = samples16(0x20000, 8000);
    // The file plays in absolute time: its sample j sounds at j / 22050 s.
    double worst = 0;
    for (int k = 0; k < 8000; ++k) {
      const double t = convertedMoment(start, rate, k);
      worst = std::max(worst, std::fabs(got[k] - 8000 * std::sin(2 * std::numbers::pi * 1000 * t)));
    }
    EXPECT_LT(worst, 4.0) << "counts off the ideal 1 kHz sine";
  }
}

TEST_F(SourcesTest, MissingFileIsReportedWithItsWord) {
  std::string message = configureMachine("sb16 line=file:/nonexistent/x.wav");
  // The message must quote the whole configuration word, so that the user sees which input the bad
  // path belongs to.
  EXPECT_NE(message.find("\"line=file:/nonexistent/x.wav\""), std::string::npos) << message;
  EXPECT_NE(message.find("/nonexistent/x.wav"), std::string::npos);
}

TEST_F(SourcesTest, GeneratorLevelsAreRmsVolts) {
  struct Case {
    const char* what;
    std::unique_ptr<SignalSource> source;
    double rms, peak;  // peak 0: not checked
  };
  Case cases[] = {
      {"sine", makeSine(997, 0.5), 0.5, 0.5 * std::numbers::sqrt2},
      {"square", makeSquare(1000, 0.3), 0.3, 0.3},
      {"white", makeWhiteNoise(0.2), 0.2, 0},
      {"pink", makePinkNoise(0.1), 0.1, 0},
      {"silence", makeSilence(), 0, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> v(200000);
    c.source->render({12500000, {44100}}, v.size(), v.data());
    double sum = 0, peak = 0;
    for (double x : v) sum += x * x, peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(std::sqrt(sum / v.size()), c.rms, c.rms * 0.02 + 1e-12);
    if (c.peak > 0) {
      EXPECT_NEAR(peak, c.peak, c.peak * 1e-3);
    }
  }
}

TEST_F(SourcesTest, NoiseRepeatsAndPinkFallsThreeDecibelsAnOctave) {
  auto a = makeWhiteNoise(1), b = makeWhiteNoise(1);
  std::vector<double> x(1000), y(1000);
  a->render({0, {44100}}, x.size(), x.data());
  b->render({5000000, {44100}}, y.size(), y.data());
  EXPECT_EQ(x, y) << "a fixed seed";

  // Power in two octave bands an octave apart, by a plain DFT of one block.
  auto pink = makePinkNoise(1);
  const int n = 8192;
  std::vector<double> v(n);
  double low = 0, high = 0;
  for (int blocks = 0; blocks < 8; ++blocks) {
    pink->render({0, {44100}}, n, v.data());
    auto bandPower = [&](double from, double to) {
      double sum = 0;
      for (int bin = int(from * n / 44100); bin < int(to * n / 44100); ++bin) {
        double re = 0, im = 0;
        for (int k = 0; k < n; ++k) {
          double phase = 2 * std::numbers::pi * bin * k / n;
          re += v[k] * std::cos(phase);
          im -= v[k] * std::sin(phase);
        }
        sum += re * re + im * im;
      }
      return sum;
    };
    low += bandPower(500, 1000);
    high += bandPower(1000, 2000);
  }
  EXPECT_NEAR(10 * std::log10(high / low), 0.0, 1.0) << "equal power per octave";
}

TEST_F(SourcesTest, FileHeadersNoSoundFileCanHaveAreRefusedNamingTheFile) {
  const std::vector<std::int16_t> samples(64, 1000);
  struct Case {
    std::uint32_t rate;
    std::uint16_t channels;
    const char* claim;  // "" = accepted
  } cases[] = {
      {100000000, 1, "a rate of 100000000 Hz"},
      {2147483647, 1, "a rate of 2147483647 Hz"},
      {768001, 1, "a rate of 768001 Hz"},
      {44100, 9, "9 channels"},
      {768000, 1, ""},
      {1, 1, ""},
      {44100, 8, ""},
  };
  // The cases sit on both sides of each limit: 768000 Hz passes and 768001 does not, 8 channels
  // pass and 9 do not.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    auto path = file("header.wav");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before configureMachine reads it.
    std::ofstream(path, std::ios::binary) << wavBytes(c.rate, c.channels, samples);
    const std::string message = configureMachine("sb16 line=file:" + path.string());
    if (c.claim[0] == '\0') {
      EXPECT_EQ(message, "");
      continue;
    }
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.claim), std::string::npos) << message;
  }
}

TEST_F(SourcesTest, FileLongerThanTheFrameLimitIsRefused) {
  for (std::size_t frames : {5000u, 5001u}) {
    SCOPED_TRACE(frames);
    auto path = file("long.wav");
    // Stereo: the limit counts frames, not samples.
    writeWav(path, 8000, 2, std::vector<std::int16_t>(2 * frames, 100));
    std::string error;
    const auto source = SoundFileSource::open(path.string(), 1.0, error, 5000);
    if (frames == 5000) {
      EXPECT_NE(source, nullptr) << error;
    } else {
      EXPECT_EQ(source, nullptr);
      EXPECT_NE(error.find(path.string() + " is longer than 5000 frames"), std::string::npos)
          << error;
    }
  }
}

TEST_F(SourcesTest, FileFarAboveTheCardsRateIsResampledWithItsBandKept) {
  // 768 kHz, the highest rate taken: a 1 kHz sine comes out at 11025 Hz.
  const int fileRate = 768000;
  std::vector<std::int16_t> sine(fileRate / 10);  // 100 periods
  for (std::size_t k = 0; k < sine.size(); ++k)
    sine[k] =
        static_cast<std::int16_t>(std::lround(16000 * std::sin(2 * std::numbers::pi * k / 768)));
  auto path = file("fast.wav");
  std::ofstream(path, std::ios::binary) << wavBytes(fileRate, 1, sine);
  ASSERT_EQ(configureMachine("sb16 line=file:" + path.string()), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);
  driverProgramDma(5, 2, 0, 2000);
  driverStartInput16(0x220, 11025, 2000);
  const double start = emulatedMicroseconds() / 1e6;
  ASSERT_TRUE(driverWaitTerminalCount(5));
  const std::vector<std::int16_t> got = samples16(0x20000, 2000);
  double worst = 0;
  for (int k = 0; k < 2000; ++k) {
    const double t = convertedMoment(start, 11025, k);
    worst = std::max(worst, std::fabs(got[k] - 16000 * std::sin(2 * std::numbers::pi * 1000 * t)));
  }
  EXPECT_LT(worst, 8.0) << "counts off the ideal 1 kHz sine";
}

TEST_F(SourcesTest, SamplesThatAreNoNumbersPlayAsSilence) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    int channels;
    std::vector<float> frames;
    std::vector<std::int16_t> expected;
  } cases[] = {
      // Stereo: a left sample that is no number leaves the right one alone.
      {2, {0.5f, 0.5f, nan, nan, inf, -inf, nan, 0.5f, 0.25f, -0.25f}, {16384, 0, 0, 8192, 0}},
      // Mono, read straight into the loop: the same for each sample alone.
      {1, {0.5f, nan, -0.25f, inf, -inf, 0.25f}, {16384, 0, -8192, 0, 0, 8192}},
  };
  for (const auto& c : cases) {
    auto path = file("nan.wav");
    std::ofstream(path, std::ios::binary) << floatWavBytes(44100, c.channels, c.frames);
    ASSERT_EQ(configureMachine("sb16 line=file:" + path.string()), "");
    ASSERT_TRUE(driverResetDsp(0x220));
    driverSelectCt1745Input(0x220, false);
    auto got = driverRecord16(0x220, 44100, 40);
    ASSERT_EQ(got.size(), 40u);
    EXPECT_GE(findOffset(c.expected, got), 0) << c.channels << " channels";
  }
}

TEST_F(SourcesTest, WhatIsNoSoundFileIsRefusedNamingIt) {
  // The damaged Ogg Vorbis header is the fuzzer's: libsndfile refuses it.
  const std::string damaged = KOR_SOURCE_DIR "/tests/emulator/fixtures/damaged_vorbis.ogg";
  struct Case {
    std::string path, reason;
  } cases[] = {
      {"/dev/zero", "not a regular file"}, {damaged, "("},  // the library says why
  };
  // /dev/zero never ends, so it has to be refused for its kind and not after an attempt to read it
  // through.
  for (const Case& c : cases) {
    const std::string message = configureMachine("sb16 mic=file:" + c.path);
    EXPECT_NE(message.find("cannot read the sound file " + c.path), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

// The 16-bit signed path converts a run of volts as convertSample does each
// one: at the ends, at ties, past full scale, for no number and both zeros,
// through its pairs and its odd last one, at two gains and offsets.
TEST_F(SourcesTest, TheRunConverterIsTheOneSampleConverter) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> volts = {std::numeric_limits<double>::quiet_NaN(),
                                     -0.0,
                                     0.0,
                                     0.5 / 32768,
                                     -0.5 / 32768,
                                     std::nextafter(0.5, 0.0) / 32768,  // not a tie
                                     -std::nextafter(0.5, 0.0) / 32768,
                                     1.5 / 32768,
                                     -2.5 / 32768,
                                     32766.5 / 32768,
                                     32767.5 / 32768,
                                     -32767.5 / 32768,
                                     -32768.5 / 32768,
                                     1.0,
                                     -1.0,
                                     inf,
                                     -inf,
                                     1e300,
                                     0.3};
  for (const auto& [gain, offset] : {std::pair{1.0, 0.0}, std::pair{0.7, -0.0}, {2.0, 1e-6}}) {
    SCOPED_TRACE(gain);
    std::vector<std::uint16_t> got(volts.size());
    convertSigned16(volts.data(), gain, offset, volts.size(), got.data());
    for (std::size_t i = 0; i < volts.size(); ++i)
      EXPECT_EQ(got[i], convertSample(volts[i] * gain + offset, true, true)) << volts[i];
  }
}

TEST_F(SourcesTest, TheConverterTurnsNoNumberIntoSilence) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With both flags true the result is signed 16-bit, with silence at 0; with both false it is
  // unsigned 8-bit, with silence at 128. Infinity is not silenced here, as it is in a sound file,
  // but held at the end of the range like any value that is too large.
  EXPECT_EQ(convertSample(nan, true, true), 0);
  EXPECT_EQ(convertSample(nan, false, false), 128);
  EXPECT_EQ(convertSample(std::numeric_limits<double>::infinity(), true, true), 32767);
  EXPECT_EQ(convertSample(-1e300, false, false), 0);
}

}  // namespace

// The sine is rendered by rotation from the phase of each render's start: it
// must stay on the library's sine of every sample's own moment, through a
// whole block and late in a long run, and two renders must join up.
TEST(SineSource, EverySampleIsTheSineOfItsMoment) {
  struct Case {
    double hz;
    std::uint64_t startMicroseconds, rate;
    std::size_t n;
  } cases[] = {{1000, 0, 44100, 16384},
               {997, 3600250000, 44100, 16384},
               {19999, 12500000, 11025, 4096},
               {0.5, 100000000000, 22050, 8192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    auto sine = makeSine(c.hz, 1.0);
    std::vector<double> first(c.n / 2), second(c.n - c.n / 2);
    const SampleMoments moments{c.startMicroseconds, {c.rate}};
    sine->render(moments, first.size(), first.data());
    sine->render(moments.after(first.size()), second.size(), second.data());
    double worst = 0;
    for (std::size_t k = 0; k < c.n; ++k) {
      const double got = k < first.size() ? first[k] : second[k - first.size()];
      const double cycles = c.hz * (c.startMicroseconds / 1e6 + k / double(c.rate));
      const double want =
          std::numbers::sqrt2 * std::sin(2 * std::numbers::pi * (cycles - std::floor(cycles)));
      worst = std::max(worst, std::fabs(got - want));
    }
    EXPECT_LT(worst, 1e-8) << "one count of the converter is 3e-5 of full scale";
  }
}

// At the file's own rate every sample is the file's sample nearest to its
// moment (a tie rounded up), looped: from the start, from moments between
// samples and at ties (every 20 ms at 22050 Hz), past the loop point and
// many passes into the loop.
TEST_F(SourcesTest, FileAtItsOwnRateGivesTheNearestSampleOfTheLoop) {
  const std::vector<std::int16_t> samples = patternSamples(997);
  auto path = file("own_rate.wav");
  writeWav(path, 22050, 1, samples);
  std::string error;
  auto source = SoundFileSource::open(path.string(), 2.0, error);
  ASSERT_NE(source, nullptr) << error;
  for (std::uint64_t start : {0ull, 13ull, 10000ull, 50000ull, 3600000000ull, 3600010000ull}) {
    SCOPED_TRACE(start);
    std::vector<double> volts(5000);
    source->render({start, {22050}}, volts.size(), volts.data());
    for (std::size_t k = 0; k < volts.size(); ++k) {
      const std::uint64_t index = (start * 22050 + 500000) / 1000000 + k;
      const double want = samples[static_cast<std::size_t>(index % 997)] / 32768.0 * 2.0;
      ASSERT_EQ(volts[k], want) << "sample " << k;
    }
  }
}
