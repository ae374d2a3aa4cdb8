// What a long measurement leaves on the screen is what drawing it block by
// block leaves: a run looked at only at its end against the same run with a
// snapshot after every block (which brings the picture up to date each
// time), in the middle of measuring and after the stop.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/korshow_fixture.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/support/common/program_run.h"

namespace {

constexpr int plotLeft = 45, plotTop = 34, plotRight = 547, plotBottom = 374;
constexpr int liveColor = 14;
constexpr int measuringMs = 4000;  // of waits: some hundred blocks
constexpr int snapEveryMs = 20;    // shorter than any block at 44100 Hz

struct Case {
  const char* what;
  const char* line;
  const char* block;     // k-samples
  const char* bands;     // per octave
  const char* settings;  // KORVAN.DEF
  const char* before;    // keys before the Start
};

int liveColorPixels(const PngImage& image) {
  int count = 0;
  for (int y = plotTop; y <= plotBottom; ++y)
    for (int x = plotLeft; x <= plotRight; ++x) count += image.at(x, y) == paletteColor(liveColor);
  return count;
}

TEST(KorvanLongRunPicture, IsWhatDrawingEveryBlockLeaves) {
  const Case cases[] = {
      {"pink noise, 1/24 octave, eight averages", "noise:pink:0.1", "-b1", "-o24",
       "AverageType=Continous\r\nMaxAverages=8\r\n", ""},
      {"a tone with the peak hold over a compare curve, one average", "sine:1000:0.3", "-b1", "-o6",
       "AverageType=Continous\r\nMaxAverages=1\r\nFileType=Compare\r\nCompFileName=FLAT\r\n",
       "{ENTER}h"},  // the compare file's setup differs: a warning first
      {"white noise, 1/12 octave, sixteen averages of 4096 samples", "noise:white:0.2", "-b4",
       "-o12", "AverageType=Continous\r\nMaxAverages=16\r\n", ""},
  };
  // A wait is counted from when the program next looks at the keys, once a
  // block: both runs pass the same waits, one a block, and stop together.
  std::string waits, stepped;
  for (int ms = 0; ms < measuringMs; ms += snapEveryMs) {
    waits += "{WAIT:" + std::to_string(snapEveryMs) + "}";
    stepped += "{WAIT:" + std::to_string(snapEveryMs) + "}{SNAP:step.png}";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("KORVAN.DEF", c.settings);
    folder.write("FLAT.OCT", korshow::autopowerFile("Flat", "1/6",
                                                    {"100.0\t-30.00\t0.00", "1000\t-30.00\t0.00",
                                                     "10000\t-30.00\t0.00"}));
    auto run = [&](const std::string& measuring, const std::string& name) {
      const std::string keys = std::string(" ") + c.before + "s" + measuring + "{SNAP:" + name +
                               ".png}s{WAIT:100}{SNAP:" + name + "-end.png}en";
      const ProgramResult result =
          runProgramIn(folder, KORVAN_BIN, {"-f44", c.block, c.bands},
                       {{"KOR_KEYS", keys}, {"KOR_CARD", std::string("sb16 line=") + c.line}});
      ASSERT_EQ(result.exitCode, 0) << result.err;
    };
    run(waits, "long");
    run(stepped, "stepped");
    const PngImage longRun = korvanSnapshot(folder, "long.png");
    EXPECT_GT(liveColorPixels(longRun), 100) << "the measured curve is on the screen";
    EXPECT_EQ(longRun.pixels, korvanSnapshot(folder, "stepped.png").pixels);
    EXPECT_EQ(korvanSnapshot(folder, "long-end.png").pixels,
              korvanSnapshot(folder, "stepped-end.png").pixels);
  }
}

}  // namespace
