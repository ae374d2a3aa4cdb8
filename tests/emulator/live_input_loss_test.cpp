// A capture device that goes away and comes back, played through the live
// input's device seam: what the jack records meanwhile, what the user is
// told, and when the device is taken up again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "emulator/live_input.h"
#include "emulator/machine.h"
#include "emulator/notices.h"

namespace {

// The host's devices as the test sets them: which are plugged in, and
// whether the plugged-in ones send anything.
struct FakeHost {
  std::vector<std::string> present;
  std::string defaultDevice;
  bool sending = true;
  std::string opened;  // "" when closed
  // Goes up on successful opens only, so a test can tell a device that was reopened and stayed
  // mute from one that was never tried again.
  int opens = 0;
};

// Sends a constant half of full scale, 1024 samples a read, while its device is there.
class FakeCaptureDevice : public CaptureDevice {
 public:
  explicit FakeCaptureDevice(FakeHost& host) : host_(host) {}
  ~FakeCaptureDevice() override { close(); }  // as the host's device: released when it goes
  std::vector<std::string> names() override { return host_.present; }
  std::string defaultName() override { return host_.defaultDevice; }
  bool open(const std::string& name, CaptureFormat& format, std::string& error) override {
    const std::string device = name.empty() ? host_.defaultDevice : name;
    if (device.empty() || !there(device)) {
      error = "no such device";
      return false;
    }
    host_.opened = device;
    ++host_.opens;
    format = CaptureFormat{};
    return true;
  }
  void close() override { host_.opened.clear(); }
  bool lost() override { return !host_.opened.empty() && !there(host_.opened); }
  std::size_t read(std::uint8_t* bytes, std::size_t capacity) override {
    if (host_.opened.empty() || lost() || !host_.sending) return 0;
    const std::size_t n = std::min<std::size_t>(capacity, 2048) / 2;
    auto* samples = reinterpret_cast<std::int16_t*>(bytes);
    std::fill(samples, samples + n, std::int16_t{16384});
    return n * 2;
  }
  void drop() override {}

 private:
  bool there(const std::string& device) const {
    return std::find(host_.present.begin(), host_.present.end(), device) != host_.present.end();
  }
  FakeHost& host_;
};

std::vector<std::string> notices;
std::vector<NoticeHolds> noticeHolds;
void collectNotice(const std::string& text, NoticeHolds holds) {
  notices.push_back(text);
  noticeHolds.push_back(holds);
}

class LiveInputLoss : public ::testing::Test {
 protected:
  void SetUp() override {
    notices.clear();
    noticeHolds.clear();
    setMachineNoticeHook(collectNotice);
  }
  void TearDown() override { setMachineNoticeHook(nullptr); }

  std::unique_ptr<LiveInput> openOn(const std::string& wanted) {
    std::string error;
    auto input =
        LiveInput::openOn(std::make_unique<FakeCaptureDevice>(host), wanted, 1.0, clock, error);
    EXPECT_TRUE(input) << error;
    if (input) input->beginRecording(44100);
    return input;
  }
  // The mean of 1024 samples rendered now: one read of the device.
  static double level(LiveInput& input) {
    std::vector<double> volts(1024, -1);
    input.render({0, {44100}}, volts.size(), volts.data());
    double sum = 0;
    for (double v : volts) sum += v;
    return sum / volts.size();
  }
  // The only device, the default (recorded in real time).
  std::unique_ptr<LiveInput> openMic() {
    host.present = {"Mic"};
    host.defaultDevice = "Mic";
    return openOn("");
  }
  std::unique_ptr<LiveInput> openMicInRealTime() {
    clock.setMode(ClockMode::real);
    return openMic();
  }
  static void letRetryIntervalPass() { std::this_thread::sleep_for(liveRetryInterval * 6 / 5); }

  FakeHost host;
  EmulatedClock clock;
};

TEST_F(LiveInputLoss, TheDefaultDeviceGoneIsSilenceUntilADefaultComesBack) {
  host.present = {"Built-in Microphone"};
  host.defaultDevice = "Built-in Microphone";
  auto input = openOn("");
  ASSERT_TRUE(input);
  EXPECT_NEAR(level(*input), 0.5, 1e-3);

  host.present.clear();
  host.defaultDevice.clear();
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_EQ(notices, std::vector<std::string>{"audio input lost: Built-in Microphone"});
  letRetryIntervalPass();
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_EQ(notices.size(), 1u) << "said once";

  // Another device becomes the default: plain live takes it.
  host.present = {"Headset"};
  host.defaultDevice = "Headset";
  letRetryIntervalPass();
  EXPECT_NEAR(level(*input), 0.5, 1e-3);
  EXPECT_EQ(notices, (std::vector<std::string>{"audio input lost: Built-in Microphone",
                                               "audio input back: Headset"}));
  // The loss holds until the return; the return is news of a moment.
  EXPECT_EQ(noticeHolds, (std::vector<NoticeHolds>{NoticeHolds::untilNext, NoticeHolds::moment}));
}

// Switched off (the machine off, the input still there), the device is
// released at once and never taken up again.
TEST_F(LiveInputLoss, SwitchedOffTheDeviceIsReleasedForGood) {
  auto input = openMic();
  ASSERT_TRUE(input);
  EXPECT_NEAR(level(*input), 0.5, 1e-3);
  input->switchOff();
  EXPECT_EQ(host.opened, "");
  letRetryIntervalPass();
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_EQ(host.opens, 1);
  EXPECT_TRUE(notices.empty());
}

// A loss told while no window listened reaches the window opened after it,
// unless the machine was built anew meanwhile: the new one has its own input.
TEST_F(LiveInputLoss, ALossToldBeforeTheWindowIsHeardUnlessTheMachineIsBuiltAnew) {
  for (const bool rebuilt : {false, true}) {
    SCOPED_TRACE(rebuilt);
    notices.clear();
    setMachineNoticeHook(nullptr);
    machineNotice("audio input lost: Mic");
    if (rebuilt) {
      ASSERT_EQ(configureMachine(""), "");
    }
    setMachineNoticeHook(collectNotice);
    EXPECT_EQ(notices, rebuilt ? std::vector<std::string>{}
                               : std::vector<std::string>{"audio input lost: Mic"});
  }
}

// The wanted name "usb_audio" has to find "USB Audio CODEC", so case and the underscore must not
// matter in the match.
TEST_F(LiveInputLoss, ANamedDeviceIsTakenUpAgainOnlyUnderItsName) {
  host.present = {"Built-in Microphone", "USB Audio CODEC"};
  host.defaultDevice = "Built-in Microphone";
  auto input = openOn("usb_audio");
  ASSERT_TRUE(input);
  EXPECT_EQ(host.opened, "USB Audio CODEC");
  EXPECT_NEAR(level(*input), 0.5, 1e-3);

  // The default device stays plugged in, so falling back to it would be possible and would show as
  // a level of 0.5.
  host.present = {"Built-in Microphone"};
  EXPECT_EQ(level(*input), 0.0);
  letRetryIntervalPass();
  EXPECT_EQ(level(*input), 0.0) << "the default is not the device asked for";
  EXPECT_EQ(host.opened, "");

  host.present = {"Built-in Microphone", "USB Audio CODEC"};
  letRetryIntervalPass();
  EXPECT_NEAR(level(*input), 0.5, 1e-3);
  EXPECT_EQ(host.opened, "USB Audio CODEC");
  EXPECT_EQ(notices, (std::vector<std::string>{"audio input lost: USB Audio CODEC",
                                               "audio input back: USB Audio CODEC"}));
}

TEST_F(LiveInputLoss, ADeviceThatStopsSendingIsTakenAsLostInRealTime) {
  auto input = openMicInRealTime();
  ASSERT_TRUE(input);
  EXPECT_NEAR(level(*input), 0.5, 1e-3);

  host.sending = false;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_EQ(level(*input), 0.0);
  const auto waited = std::chrono::steady_clock::now() - start;
  // One wait for late samples, then silence at once: nothing hangs.
  EXPECT_LT(waited, std::chrono::microseconds(2 * liveLatencyAllowanceMicroseconds));
  EXPECT_EQ(notices, std::vector<std::string>{"audio input lost: Mic"});

  // Opened again but still mute: not waited for, not announced as back, and not
  // announced as lost again either.
  letRetryIntervalPass();
  const auto again = std::chrono::steady_clock::now();
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_LT(std::chrono::steady_clock::now() - again,
            std::chrono::microseconds(liveLatencyAllowanceMicroseconds));
  EXPECT_EQ(host.opens, 2);
  // It is kept open past the half second a delivering device may be late,
  // for its first samples may take longer; then it is given up and opened anew.
  std::this_thread::sleep_for(std::chrono::microseconds(2 * liveLatencyAllowanceMicroseconds));
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_EQ(host.opened, "Mic") << "still waited for";
  EXPECT_EQ(host.opens, 2);
  std::this_thread::sleep_for(std::chrono::microseconds(liveReopenPatienceMicroseconds -
                                                        2 * liveLatencyAllowanceMicroseconds));
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_EQ(host.opened, "") << "given up again";
  EXPECT_EQ(notices.size(), 1u);

  host.sending = true;
  letRetryIntervalPass();
  EXPECT_NEAR(level(*input), 0.5, 1e-3);
  EXPECT_EQ(notices.back(), "audio input back: Mic");
}

// A device back under the sound server may take a second before its first
// samples: it is not closed meanwhile, and its first samples bring it back.
TEST_F(LiveInputLoss, AReopenedDeviceSlowToSendIsTakenBackByItsFirstSamples) {
  auto input = openMicInRealTime();
  ASSERT_TRUE(input);
  host.present.clear();
  EXPECT_EQ(level(*input), 0.0);
  host.present = {"Mic"};
  host.sending = false;
  letRetryIntervalPass();
  EXPECT_EQ(level(*input), 0.0);
  std::this_thread::sleep_for(std::chrono::microseconds(2 * liveLatencyAllowanceMicroseconds));
  host.sending = true;
  EXPECT_NEAR(level(*input), 0.5, 1e-3);
  EXPECT_EQ(host.opens, 2) << "one stream, kept open while it was quiet";
  EXPECT_EQ(notices, (std::vector<std::string>{"audio input lost: Mic", "audio input back: Mic"}));
}

// The device the program starts with, slow to send its first samples, is
// waited for as a delivering one, then given the patience of a device just
// opened: kept open, neither lost nor back. Once it has sent, a stall is a
// loss.
TEST_F(LiveInputLoss, TheStartingDeviceSlowToSendIsGivenPatienceNotTakenAsLost) {
  host.sending = false;
  auto input = openMicInRealTime();
  ASSERT_TRUE(input);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_GE(std::chrono::steady_clock::now() - start,
            std::chrono::microseconds(liveLatencyAllowanceMicroseconds))
      << "waited for as a delivering device";
  const auto again = std::chrono::steady_clock::now();
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_LT(std::chrono::steady_clock::now() - again,
            std::chrono::microseconds(liveLatencyAllowanceMicroseconds))
      << "then not waited for while it is given time";
  EXPECT_EQ(host.opened, "Mic");
  EXPECT_TRUE(notices.empty());

  host.sending = true;
  EXPECT_NEAR(level(*input), 0.5, 1e-3);
  EXPECT_EQ(host.opens, 1);
  EXPECT_TRUE(notices.empty()) << "never lost, so never back";

  host.sending = false;
  EXPECT_EQ(level(*input), 0.0);
  EXPECT_EQ(host.opened, "");
  EXPECT_EQ(notices, std::vector<std::string>{"audio input lost: Mic"});
}

// First samples that a recording's start finds (its input command reads
// what came before) make the device a delivering one, whichever way it was
// waiting: a stall after them is a loss, told at once and closed, not more
// patience.
TEST_F(LiveInputLoss, FirstSamplesFoundAtARecordingsStartCountAsDelivered) {
  struct Case {
    const char* how;
    bool reopened;  // after a loss, or the device the program started with
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"the starting device", false, {"audio input lost: Mic"}},
      {"a reopened device",
       true,
       {"audio input lost: Mic", "audio input back: Mic", "audio input lost: Mic"}},
  };
  for (const Case& c : cases) {
    notices.clear();
    host = FakeHost{};
    host.sending = false;
    auto input = openMicInRealTime();
    ASSERT_TRUE(input) << c.how;
    if (c.reopened) {
      host.sending = true;
      EXPECT_NEAR(level(*input), 0.5, 1e-3) << c.how;
      host.present.clear();
      EXPECT_EQ(level(*input), 0.0) << c.how;
      host.present = {"Mic"};
      host.sending = false;
      letRetryIntervalPass();
    }
    EXPECT_EQ(level(*input), 0.0) << c.how << ": waiting for its first samples";
    host.sending = true;
    input->beginRecording(44100);
    host.sending = false;
    EXPECT_EQ(level(*input), 0.0) << c.how;
    EXPECT_EQ(host.opened, "") << c.how << ": a stall after its first samples closes it";
    EXPECT_EQ(notices, c.told) << c.how;
  }
}

TEST_F(LiveInputLoss, NoMatchingDeviceNamesWhatWasAskedAndWhatThereIs) {
  struct Case {
    std::vector<std::string> present;
    std::string wanted;
    std::string message;
  };
  // The default device stays empty in both cases. A name without a match is quoted in the message,
  // while the empty name passes on the device's own error in brackets; an empty device list reads
  // "none".
  const Case cases[] = {
      {{"Built-in Microphone", "USB Audio CODEC"},
       "headset",
       "no capture device matches \"headset\"; capture devices: \"Built-in Microphone\", \"USB "
       "Audio CODEC\""},
      {{},
       "",
       "the default capture device cannot be opened (no such device); capture devices: none"},
  };
  for (const Case& c : cases) {
    host.present = c.present;
    std::string error;
    // Calls LiveInput directly because the fixture's openOn would report the expected failure as a
    // test failure.
    auto input =
        LiveInput::openOn(std::make_unique<FakeCaptureDevice>(host), c.wanted, 1.0, clock, error);
    EXPECT_FALSE(input);
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
