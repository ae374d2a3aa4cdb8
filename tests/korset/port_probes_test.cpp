// Row 5: the given port and the search from 0x200 to 0x350; row 6: the
// mixer port as given or assumed.
#include "korset/port_probes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "korset/probing.h"
#include "soundcard/sound_card_config.h"
#include "tests/korset/fake_card.h"
#include "tests/korset/probe_fixture.h"

namespace {

class BasePortRow : public ProbeTest {};
class MixerPortRow : public ProbeTest {};

// The ports the resets went to, in order (a reset writes 1, then 0).
std::vector<std::uint16_t> resetPorts(const RecordingBus& bus) {
  std::vector<std::uint16_t> ports;
  // The reset port is the base port plus 6, so 0x206 to 0x356 covers the bases 0x200 to 0x350.
  // Taking only the 1 of each reset counts it once.
  for (const auto& a : bus.accesses)
    if (a.kind == PortAccess::write && a.value == 1 && a.port >= 0x206 && a.port <= 0x356)
      ports.push_back(a.port);
  return ports;
}

TEST_F(BasePortRow, ScanTriesEveryPortFrom200UntilOneAnswers) {
  FakeCard card(0x240, 4, 5);
  EXPECT_EQ(scanBasePort(), 0x240);
  const auto ports = resetPorts(card.bus);
  // 0x200 to 0x240 with both ends is 0x41 = 65 ports: the search stops at the one that answers.
  ASSERT_EQ(ports.size(), 0x41u);
  for (std::size_t i = 0; i < ports.size(); ++i) EXPECT_EQ(ports[i], 0x206 + i);
}

TEST_F(BasePortRow, ScanWithoutACardTriesAll337PortsAndReturnsZero) {
  // 0x380 lies above the last port searched, so no reset is answered.
  FakeCard card(0x380, 4, 5);
  EXPECT_EQ(scanBasePort(), 0);
  const auto ports = resetPorts(card.bus);
  // 0x350 - 0x200 + 1 = 337. A wrong size must end the test here, as front() and back() need a
  // filled vector.
  ASSERT_EQ(ports.size(), 337u);
  EXPECT_EQ(ports.front(), 0x206);
  EXPECT_EQ(ports.back(), 0x356);
}

TEST_F(BasePortRow, GivenPortThatAnswersIsVerifiedWithoutASearchOrBeep) {
  FakeCard card(0x220, 4, 5);
  probing.blaster = "A220";
  probeBasePort();
  EXPECT_EQ(soundCard.basePort, 0x220);
  EXPECT_EQ(resetPorts(card.bus), std::vector<std::uint16_t>{0x226});
  // A beep programs the PC's timer through its control port 0x43, so no write there means no beep.
  EXPECT_TRUE(card.bus.valuesWrittenTo(0x43).empty());
  EXPECT_EQ(textFrom(23, 5), "220 hex │ soundcard verified at 220 hex!");
}

TEST_F(BasePortRow, WrongGivenPortBeepsAndTheSearchDecides) {
  FakeCard card(0x220, 4, 5);
  probing.blaster = "A230";
  probeBasePort();
  EXPECT_EQ(soundCard.basePort, 0x220);
  EXPECT_EQ(card.bus.valuesWrittenTo(0x43), std::vector<std::uint8_t>{0xB6});
  // The cell keeps the given 230, while the remark and the record hold the 220 that was found.
  EXPECT_EQ(textFrom(23, 5), "230 hex │ soundcard verified at 220 hex!");
}

TEST_F(BasePortRow, ZeroGivenPortIsNotTriedButSearched) {
  FakeCard card(0x220, 4, 5);
  probing.blaster = "Axyz";
  probeBasePort();
  // Axyz reads as 0, so the first reset listed is the search's own, at 0x200 + 6.
  EXPECT_EQ(resetPorts(card.bus).front(), 0x206);
  EXPECT_EQ(textFrom(23, 5), "  0 hex │ soundcard verified at 220 hex!");
}

TEST_F(BasePortRow, NoCardHaltsWithTheSearchVerdict) {
  FakeCard card(0x380, 4, 5);
  EXPECT_EQ(exitCodeOf([] { probeBasePort(); }), 1);
  // The expected text is 58 characters long, columns 23 to 80, and ends there within the upper
  // limit.
  EXPECT_EQ(textFrom(23, 5), "---     │ no soundcard found in the range from 0x200h to 0");
  EXPECT_EQ(textFrom(1, 24), "As this entry is essential the progam is halted");
}

// The mixer port is taken as the variable gives it, never checked; without
// it, or when it reads as 0, it is the base port.
TEST_F(MixerPortRow, IsTheGivenOneOrTheBasePort) {
  struct Case {
    const char* blaster;
    std::uint16_t mixerPort;
    const char* row;
  };
  for (const Case c : {
           Case{"A220 M240", 0x240, "240 hex │ not checked!"},
           Case{"A220", 0x220, "---     │ assumed to be equal to base I/O adress"},
           Case{"A220 Mxyz", 0x220, "  0 hex │ assumed to be equal to base I/O adress"},
       }) {
    SetUp();
    FakeCard card(0x220, 4, 5);
    probing.blaster = c.blaster;
    // Set by hand because probeBasePort does not run here and the fallback needs it.
    soundCard.basePort = 0x220;
    probeMixerPort();
    EXPECT_EQ(soundCard.mixerPort, c.mixerPort) << c.blaster;
    EXPECT_EQ(textFrom(23, 6), c.row) << c.blaster;
    // An empty record shows that neither a reset nor a beep went out.
    EXPECT_TRUE(card.bus.accesses.empty()) << c.blaster;
  }
}

}  // namespace
