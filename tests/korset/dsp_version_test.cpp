// Row 7: the version query, and a DSP that answers the reset but never the query.
#include <gtest/gtest.h>

#include "korset/dsp_version_check.h"
#include "korset/probing.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"
#include "tests/korset/fake_card.h"
#include "tests/korset/probe_fixture.h"

namespace {

class DspVersionRow : public ProbeTest {};

TEST_F(DspVersionRow, ADspSilentAfterTheResetHaltsWithTheVersionRemark) {
  FakeCard card(0x220, 4, 5);
  card.answersVersion = false;
  soundCard.basePort = 0x220;
  // The reset must succeed first, so that the halt below comes from the unanswered query and not
  // from a DSP that is not there.
  ASSERT_EQ(resetDspProbing(), 1);
  // exitCodeOf hands the halt back as a value, so the screen can still be read afterwards.
  EXPECT_EQ(exitCodeOf([] { checkDspVersion(); }), 1);
  EXPECT_EQ(card.versionQueries, 1);
  EXPECT_EQ(textFrom(23, 7), "        │ no valid DSP_version value (0.00) found!");
  EXPECT_EQ(textFrom(1, 22), "The DSP at 220 hex answers the reset but not the version query!");
  EXPECT_EQ(textFrom(1, 24), "As this entry is essential the progam is halted");
  EXPECT_EQ(textFrom(1, 11).substr(0, 20), "####################");
}

struct VersionCase {
  std::uint8_t major, minor;
  const char* shown;   // set-to cell, or nullptr when the run halts
  const char* remark;  // remark after a halt
};

TEST_F(DspVersionRow, AcceptsVersionsFromOneUpToFive) {
  // The minor number counts hundredths: 4 and 5 make 4 + 5 / 100 = 4.05. Both limits are tried
  // from either side: 1.00 and 4.99 are taken, 0.99 and 5.00 refused.
  const VersionCase cases[] = {
      {4, 5, "4.05", nullptr},
      {1, 0, "1.00", nullptr},
      {4, 99, "4.99", nullptr},
      {5, 0, nullptr, "no valid DSP_version value (5.00) found!"},
      {0, 99, nullptr, "no valid DSP_version value (0.99) found!"},
  };
  for (const auto& c : cases) {
    // googletest calls SetUp once per TEST_F, so the loop repeats it to start each case afresh.
    SetUp();
    FakeCard card(0x220, c.major, c.minor);
    soundCard.basePort = 0x220;
    resetDspProbing();
    if (c.shown) {
      checkDspVersion();
      EXPECT_EQ(textFrom(23, 7), std::string(c.shown) + "    │");
      EXPECT_DOUBLE_EQ(soundCard.dspVersion, c.major + c.minor / 100.0);
    } else {
      EXPECT_EQ(exitCodeOf([] { checkDspVersion(); }), 1);
      EXPECT_EQ(textFrom(33, 7), c.remark);
    }
  }
}

TEST_F(DspVersionRow, CardTypeVerdictGoesToTheRemark) {
  // Both types are judged against the same version, 3.02, so the type alone decides the remark.
  const std::pair<int, const char*> cases[] = {
      {6, "value inconsistent with soundcard type!"},
      {5, "value consistent with soundcard type!"},
  };
  for (const auto& [type, remark] : cases) {
    SetUp();
    // checkCardType gets the version from the record, so this test needs no fake card.
    soundCard.dspVersion = 3.02;
    probing.cardType = static_cast<std::uint8_t>(type);
    checkCardType();
    EXPECT_EQ(textFrom(33, 7), remark);
  }
}

}  // namespace
