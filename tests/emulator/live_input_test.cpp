#include "emulator/live_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "emulator/machine.h"
#include "tests/emulator/card_driver.h"
#include "tests/support/common/work_folder.h"

namespace {

// SDL's disk audio driver reads the capture data from a file of raw samples
// in the device format: a live input without a sound card.
class LiveInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = folder_.path() / "live.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", input_.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  }
  void TearDown() override {
    machineSwitchOff();
    setClockMode(ClockMode::fast);
    configureMachine("");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILEIN");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  // Ten seconds of a 1 kHz sine of the given peak, in the capture format.
  std::vector<std::int16_t> writeSine(double peak) {
    static_assert(liveCaptureFormat == AUDIO_S16SYS && liveCaptureChannels == 1);
    std::vector<std::int16_t> samples(10 * liveCaptureRate);
    for (std::size_t k = 0; k < samples.size(); ++k)
      samples[k] = static_cast<std::int16_t>(
          std::lround(peak * std::sin(2 * std::numbers::pi * 1000 * k / liveCaptureRate)));
    std::ofstream(input_, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    return samples;
  }
  WorkFolder folder_;
  std::filesystem::path input_;
};

TEST_F(LiveInputTest, CapturedSamplesArriveInMemoryThroughADmaBlock) {
  std::vector<std::int16_t> sent = writeSine(12000);
  ASSERT_EQ(configureMachine("sb16 line=live"), "");
  setClockMode(ClockMode::real);
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);
  std::vector<std::int16_t> got = driverRecord16(0x220, 44100, 4096);
  ASSERT_EQ(got.size(), 4096u);
  // At the card's rate and 0 dB the card records exactly what was captured:
  // 4096 consecutive samples of what was sent.
  bool found = false;
  for (std::size_t offset = 0; offset + got.size() <= sent.size() && !found; ++offset)
    found = std::equal(got.begin(), got.end(), sent.begin() + static_cast<long>(offset));
  EXPECT_TRUE(found);
  EXPECT_NEAR(rmsOf(got), 12000 / std::numbers::sqrt2, 100);
}

TEST_F(LiveInputTest, AnUnknownDeviceNameIsReported) {
  writeSine(1000);
  std::string message = configureMachine("sb16 mic=live:no_such_device_here");
  EXPECT_NE(message.find("\"mic=live:no_such_device_here\""), std::string::npos) << message;
}

// The host's device gives what it captures while open, and nothing before
// it is opened or after it is closed.
TEST_F(LiveInputTest, TheHostDeviceGivesSamplesOnlyWhileOpen) {
  writeSine(8000);
  std::string why;
  const auto device = makeHostCaptureDevice(why);
  ASSERT_TRUE(device) << why;
  std::vector<std::uint8_t> bytes(4096);
  EXPECT_EQ(device->read(bytes.data(), bytes.size()), 0u) << "not opened yet";
  CaptureFormat format;
  ASSERT_TRUE(device->open("", format, why)) << why;
  std::size_t got = 0;
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       got == 0 && std::chrono::steady_clock::now() < deadline;) {
    got = device->read(bytes.data(), bytes.size());
    if (got == 0) SDL_Delay(1);
  }
  EXPECT_GT(got, 0u) << "nothing captured in 30 s";
  device->close();
  EXPECT_FALSE(device->lost());
  EXPECT_EQ(device->read(bytes.data(), bytes.size()), 0u) << "closed";
}

}  // namespace
