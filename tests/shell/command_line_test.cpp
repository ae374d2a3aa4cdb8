/*
 * Feeds argument lists to parseCommandLine and checks what they leave in the shared setup. The
 * helper parse restores the program defaults before each list, so a case sees the defaults plus
 * its own arguments and nothing from the case before. Help and the introductions also write to the
 * console and wait for a key. For these the tests script one key more than should be used and
 * check that it is still waiting.
 */
#include "analyser/shell/command_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analyser/analyser_setup.h"
#include "platform/console.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "tests/support/platform/blank_console.h"

namespace {

void parse(std::vector<std::string> args) {
  // The program name has to go in before the pointers are taken, because inserting moves the
  // strings. The list is a copy, so the parser gets writable text as it would from main, with the
  // usual null pointer at the end.
  args.insert(args.begin(), "KORVAN");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setProgramDefaults();
  parseCommandLine(static_cast<int>(args.size()), argv.data());
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    blankConsole();
    useKeyScript("");
  }
  void TearDown() override { useKeyScript(""); }
  static void expectNextKey(char key) {
    // Asks first whether a key is waiting, so that an empty script fails the test here and not in
    // the read.
    ASSERT_TRUE(keyWaiting());
    EXPECT_EQ(readKeyByte(), key);
  }
};

TEST_F(CommandLine, ProgramDefaults) {
  parse({});
  EXPECT_EQ(setup.sampleRate, 44100);
  EXPECT_EQ(setup.blockSize, 4096);
  EXPECT_EQ(setup.windowType, 1);
  EXPECT_STREQ(setup.windowName, "Hanning");
  EXPECT_EQ(setup.bandsPerDecade, 20);
  EXPECT_EQ(setup.pageFrame, 1);
  EXPECT_EQ(setup.toneRequested, 0);
  EXPECT_EQ(setup.triggerMode, TriggerMode::spectrum);
  EXPECT_EQ(setup.swapChannels, 0);
}

TEST_F(CommandLine, BlockSizeWithAnyPrefixAndOnlyAllowedValues) {
  // A size that is not allowed leaves the value as it was, so -b3 after -b8 keeps 8192. The number
  // is cut to 16 bits: 65544 - 65536 = 8, which counts as -b8. In "- 8" the letter is a blank, so
  // the argument has no effect.
  const struct {
    std::vector<std::string> args;
    int blockSize;
  } cases[] = {{{"b8"}, 8192},     {{"-b8"}, 8192},        {{"/B8"}, 8192},        {{"-b3"}, 4096},
               {{"-b1"}, 1024},    {{"-b16"}, 16384},      {{"-b2"}, 2048},        {{"-b32"}, 4096},
               {{"-b"}, 4096},     {{"-b8", "-b3"}, 8192}, {{"-b8", "-b1"}, 1024}, {{"- 8"}, 4096},
               {{"-b 16"}, 16384}, {{"-b+2"}, 2048},       {{"-"}, 4096},          {{"/"}, 4096},
               {{""}, 4096},       {{"-b65544"}, 8192}};
  for (const auto& c : cases) {
    parse(c.args);
    EXPECT_EQ(setup.blockSize, c.blockSize) << c.args[0];
  }
}

TEST_F(CommandLine, RateBandsPageAndWindow) {
  // Each row lists all the fields, which also shows that an option leaves the others alone. For -o
  // the bands per octave become bands per decade: 3 gives 10, and each doubling doubles it, up to
  // 24 giving 80.
  const struct {
    std::string arg;
    int sampleRate, bandsPerDecade, pageFrame, windowType;
    const char* windowName;
  } cases[] = {
      {"-f11", 11025, 20, 1, 1, "Hanning"}, {"-F22", 22050, 20, 1, 1, "Hanning"},
      {"-f44", 44100, 20, 1, 1, "Hanning"}, {"-f48", 44100, 20, 1, 1, "Hanning"},
      {"-o3", 44100, 10, 1, 1, "Hanning"},  {"-o6", 44100, 20, 1, 1, "Hanning"},
      {"-o12", 44100, 40, 1, 1, "Hanning"}, {"o24", 44100, 80, 1, 1, "Hanning"},
      {"-o5", 44100, 20, 1, 1, "Hanning"},  {"-p2", 44100, 20, 2, 1, "Hanning"},
      {"-p3", 44100, 20, 1, 1, "Hanning"},  {"-p0", 44100, 20, 1, 1, "Hanning"},
      {"-w0", 44100, 20, 1, 0, "Uniform"},  {"-w2", 44100, 20, 1, 2, "Hamming"},
      {"-w3", 44100, 20, 1, 3, "Blackman"}, {"/W3", 44100, 20, 1, 3, "Blackman"},
      {"-w7", 44100, 20, 1, 1, "Hanning"},  {"-w-1", 44100, 20, 1, 1, "Hanning"},
  };
  for (const auto& c : cases) {
    parse({c.arg});
    EXPECT_EQ(setup.sampleRate, c.sampleRate) << c.arg;
    EXPECT_EQ(setup.bandsPerDecade, c.bandsPerDecade) << c.arg;
    EXPECT_EQ(setup.pageFrame, c.pageFrame) << c.arg;
    EXPECT_EQ(setup.windowType, c.windowType) << c.arg;
    EXPECT_STREQ(setup.windowName, c.windowName) << c.arg;
  }
}

TEST_F(CommandLine, ToneFallsBackTo1000HzOutsideItsRange) {
  // The letter alone requests the tone. Both limits, 20 and 10000, are still accepted, and reading
  // stops at the first character that is no digit, so 440Hz gives 440.
  const struct {
    std::string arg;
    int frequency;
  } cases[] = {{"-s", 1000},       {"-s5", 1000},     {"-s20", 20},   {"-s19", 1000},
               {"-s10000", 10000}, {"-s10001", 1000}, {"-S440", 440}, {"-s-440", 1000},
               {"s2000", 2000},    {"-s440Hz", 440}};
  for (const auto& c : cases) {
    parse({c.arg});
    EXPECT_EQ(setup.toneRequested, 1) << c.arg;
    EXPECT_EQ(setup.toneFrequency, c.frequency) << c.arg;
  }
}

TEST_F(CommandLine, TriggerByTheCharacterAfterTheLetter) {
  // The sign must follow the letter directly: in "-t +" a blank comes first, so the mode stays 1.
  const struct {
    std::string arg;
    int mode;
  } cases[] = {{"-t", 1},  {"-tx", 1}, {"-T", 1},  {"-t+", 2}, {"/T+", 2},
               {"-t-", 3}, {"t-", 3},  {"-t1", 1}, {"-t +", 1}};
  for (const auto& c : cases) {
    parse({c.arg});
    EXPECT_EQ(setup.triggerMode, static_cast<TriggerMode>(c.mode)) << c.arg;
  }
}

TEST_F(CommandLine, SwapAndUnknownLetters) {
  parse({"-x"});
  EXPECT_EQ(setup.swapChannels, 1);
  // The defaults were restored in between, so the 1 comes from -xyz, where the characters after
  // the x are ignored.
  parse({"-xyz", "-q5", "-z", "-9", "-b"});
  EXPECT_EQ(setup.swapChannels, 1);
  EXPECT_EQ(setup.blockSize, 4096);
  EXPECT_EQ(setup.calibrationRequested, 0);
  EXPECT_EQ(setup.impedanceRequested, 0);
}

TEST_F(CommandLine, ALongArgumentIsCutAfterSixteenCharacters) {
  // 16 characters after the prefix are held: the letter and 15 digits.
  const std::string digits15 = "000000000000016";
  parse({"-b" + digits15});
  // The leading zeros fill the space, so the 16 at the end is just still read.
  EXPECT_EQ(setup.blockSize, 16384);
  // A 17th character is cut off: uncut, 165 would leave the default.
  parse({"-b" + digits15 + "5"});
  EXPECT_EQ(setup.blockSize, 16384);
  // A very long argument neither overflows nor crashes.
  parse({"-s" + std::string(5000, '9'), "-w" + std::string(300, '1')});
  EXPECT_EQ(setup.toneRequested, 1);
  EXPECT_EQ(setup.toneFrequency, 1000);
  EXPECT_EQ(setup.windowType, 1);
}

TEST_F(CommandLine, IntroductionsSetTheirModesAndWaitForOneKeyEach) {
  ASSERT_EQ(useKeyScript("abz"), "");
  parse({"-c", "-i"});
  EXPECT_EQ(setup.calibrationRequested, 1);
  EXPECT_EQ(setup.impedanceRequested, 1);
  expectNextKey('z');  // both keys taken, one by each screen
  // The impedance introduction was shown last and stays on the console.
  EXPECT_EQ(consoleScreenText().substr(0, 79),
            "#########################  IMPEDANCE MEASUREMENT MODE #########################");
}

TEST_F(CommandLine, OnlyTheLetterCountsForCalibration) {
  ASSERT_EQ(useKeyScript("az"), "");
  // The i is part of the same argument and starts no second introduction, so a single key is
  // taken.
  parse({"-ci"});
  EXPECT_EQ(setup.calibrationRequested, 1);
  EXPECT_EQ(setup.impedanceRequested, 0);
  expectNextKey('z');
}

TEST_F(CommandLine, HelpEndsTheProgramAtOnceWithExitCode1) {
  for (const char* help : {"?", "-?", "/H", "h", "-h"}) {
    blankConsole();
    ASSERT_EQ(useKeyScript("az"), "");
    int code = -1;
    try {
      // The -x after the help argument shows whether parsing went on: swapChannels would then be
      // 1.
      parse({"-b8", help, "-x"});
    } catch (const ProgramEnd& end) {
      code = end.code;
    }
    EXPECT_EQ(code, 1) << help;
    EXPECT_EQ(setup.swapChannels, 0) << "later arguments are not processed";
    expectNextKey('z');  // one key was read
    EXPECT_EQ(consoleScreenText().substr(0, 57),
              "Parameters may be passed over to the program in the form:");
  }
}

}  // namespace
