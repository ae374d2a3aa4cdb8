/*
 * Checks how a one-line text describing the emulated card turns into settings and sound sources,
 * and which words are refused. parseCardDescription fills the CardDescription it is given and
 * returns a message; an empty string means success, so the tests check that string before they
 * read the fields. Settings the text leaves out take defaults that depend on the model. For
 * refused text only the message is checked, not what the description holds afterwards.
 */
#include "emulator/card_description.h"

#include <gtest/gtest.h>

namespace {

// A description and the settings it must give. What the text leaves out is expected at the model's
// default: sbpro alone means DSP 3.02 and no 16-bit channel.
struct ModelCase {
  const char* text;
  const char* model;
  // The minor version is written with two digits: 3.01 gives 1 and 4.13 gives 13, while 4.5 and
  // 4.005 are refused in the bad words below.
  int major, minor;
  // Written in hex without a prefix: base=240 gives 0x240.
  unsigned base;
  // -1 stands for no 16-bit channel, either by the model's default or by dma16=none.
  int dma8, dma16;
  MixerChip mixer;
};

// Also covers blank text, a tab between words, settings without a model word, and a repeated
// setting, where the last one wins: dma8=2 dma8=0 gives 0.
TEST(CardDescription, ModelsAndSettings) {
  const ModelCase cases[] = {
      {"", "sb16", 4, 5, 0x220, 1, 5, MixerChip::ct1745},
      {"   ", "sb16", 4, 5, 0x220, 1, 5, MixerChip::ct1745},
      {"sb16", "sb16", 4, 5, 0x220, 1, 5, MixerChip::ct1745},
      {"sbpro", "sbpro", 3, 2, 0x220, 1, -1, MixerChip::ct1345},
      {"sb20", "sb20", 2, 1, 0x220, 1, -1, MixerChip::none},
      {"sb16 dsp=4.13 base=240 dma8=3 dma16=7", "sb16", 4, 13, 0x240, 3, 7, MixerChip::ct1745},
      {"sb16 dma16=none", "sb16", 4, 5, 0x220, 1, -1, MixerChip::ct1745},
      {"dsp=3.01\tbase=2A0  dma8=0", "sb16", 3, 1, 0x2A0, 0, 5, MixerChip::ct1745},
      {"sbpro base=100", "sbpro", 3, 2, 0x100, 1, -1, MixerChip::ct1345},
      {"sbpro base=370 dsp=0.99", "sbpro", 0, 99, 0x370, 1, -1, MixerChip::ct1345},
      {"dma8=2 dma8=0", "sb16", 4, 5, 0x220, 0, 5, MixerChip::ct1745},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.text);
    CardDescription d;
    ASSERT_EQ(parseCardDescription(c.text, d), "");
    EXPECT_EQ(d.model, c.model);
    EXPECT_EQ(d.dspMajor, c.major);
    EXPECT_EQ(d.dspMinor, c.minor);
    EXPECT_EQ(d.basePort, c.base);
    EXPECT_EQ(d.dma8, c.dma8);
    EXPECT_EQ(d.dma16, c.dma16);
    EXPECT_EQ(d.mixer, c.mixer);
    // An input the text does not name is one silence source, not an empty list. The size is
    // asserted first because the next line indexes element 0.
    ASSERT_EQ(d.line.size(), 1u);
    EXPECT_EQ(d.line[0].kind, SourceSpec::silence);
    ASSERT_EQ(d.mic.size(), 1u);
    EXPECT_EQ(d.mic[0].kind, SourceSpec::silence);
  }
}

TEST(CardDescription, Sources) {
  CardDescription d;
  ASSERT_EQ(parseCardDescription("line=sine:1000:0.5+noise:pink:0.01+square:50.5:1e-3 "
                                 "mic=file:/tmp/a.wav",
                                 d),
            "");
  ASSERT_EQ(d.line.size(), 3u);
  EXPECT_EQ(d.line[0].kind, SourceSpec::sine);
  EXPECT_DOUBLE_EQ(d.line[0].hz, 1000);
  EXPECT_DOUBLE_EQ(d.line[0].rmsVolts, 0.5);
  EXPECT_EQ(d.line[1].kind, SourceSpec::pinkNoise);
  EXPECT_DOUBLE_EQ(d.line[1].rmsVolts, 0.01);
  EXPECT_EQ(d.line[2].kind, SourceSpec::square);
  EXPECT_DOUBLE_EQ(d.line[2].hz, 50.5);
  EXPECT_DOUBLE_EQ(d.line[2].rmsVolts, 0.001);
  ASSERT_EQ(d.mic.size(), 1u);
  EXPECT_EQ(d.mic[0].kind, SourceSpec::file);
  EXPECT_EQ(d.mic[0].text, "/tmp/a.wav");

  // These parses reuse the description that held three line sources above, so a size of 1 also
  // shows that a new parse replaces the old list.
  const std::pair<const char*, SourceSpec::Kind> singles[] = {
      {"line=silence", SourceSpec::silence}, {"line=noise:white:0.1", SourceSpec::whiteNoise},
      {"line=live", SourceSpec::live},       {"line=live:Some_Device", SourceSpec::live},
      {"line=lineout", SourceSpec::lineout}, {"line=sine:20:0", SourceSpec::sine},
  };
  for (const auto& [text, kind] : singles) {
    SCOPED_TRACE(text);
    ASSERT_EQ(parseCardDescription(text, d), "");
    ASSERT_EQ(d.line.size(), 1u);
    EXPECT_EQ(d.line[0].kind, kind);
  }
  ASSERT_EQ(parseCardDescription("line=live:Some_Device", d), "");
  EXPECT_EQ(d.line[0].text, "Some_Device");
  // Parsed right after Some_Device into the same description, so a device name left over from the
  // earlier parse would show here.
  ASSERT_EQ(parseCardDescription("line=live", d), "");
  EXPECT_EQ(d.line[0].text, "");
}

// A live input with what plays instead: the live input alone before the
// bar, anything but a live input after it.
TEST(CardDescription, ALiveInputWithWhatPlaysInstead) {
  struct Case {
    const char* text;
    std::vector<SourceSpec::Kind> line, lineFallback, mic, micFallback;
  };
  const Case cases[] = {
      {"line=live|noise:pink:0.05+sine:1000:0.2",
       {SourceSpec::live},
       {SourceSpec::pinkNoise, SourceSpec::sine},
       {SourceSpec::silence},
       {}},
      {"mic=live:Headset|silence",
       {SourceSpec::silence},
       {},
       {SourceSpec::live},
       {SourceSpec::silence}},
      {"line=live|sine:50:1 line=live", {SourceSpec::live}, {}, {SourceSpec::silence}, {}},
  };
  // Reduces the sources to their kinds, in order, so that whole lists compare with one EXPECT_EQ.
  auto kinds = [](const std::vector<SourceSpec>& specs) {
    std::vector<SourceSpec::Kind> k;
    for (const SourceSpec& spec : specs) k.push_back(spec.kind);
    return k;
  };
  // In the last case a second line= without a bar must also drop the fallback set by the first
  // one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CardDescription d;
    ASSERT_EQ(parseCardDescription(c.text, d), "");
    EXPECT_EQ(kinds(d.line), c.line);
    EXPECT_EQ(kinds(d.lineFallback), c.lineFallback);
    EXPECT_EQ(kinds(d.mic), c.mic);
    EXPECT_EQ(kinds(d.micFallback), c.micFallback);
  }
  CardDescription d;
  ASSERT_EQ(parseCardDescription("line=live|file:a|b.wav", d), "");
  EXPECT_EQ(d.lineFallback[0].text, "a|b.wav") << "the first bar parts them";
  EXPECT_EQ(d.lineFallback[0].kind, SourceSpec::file);
  ASSERT_EQ(parseCardDescription("mic=live:USB|sine:1000:0.01", d), "");
  EXPECT_EQ(d.mic[0].text, "USB");
  // Either side of the bar left empty is an error; silence as a fallback has to be spelled out.
  EXPECT_NE(parseCardDescription("line=live|", d), "");
  EXPECT_NE(parseCardDescription("line=|silence", d), "");
  EXPECT_NE(parseCardDescription("line=sine:100:1|silence", d), "")
      << "only a live input gives way";
  EXPECT_NE(parseCardDescription("line=live+sine:100:1|silence", d), "") << "alone";
  EXPECT_NE(parseCardDescription("line=live|live:Mic", d), "")
      << "instead of a live input, another";
  EXPECT_NE(parseCardDescription("line=live:?|silence", d), "");
}

TEST(CardDescription, BadWordsAreNamedWithTheAcceptedForms) {
  const char* bad[] = {
      "sb32",
      "base=",
      "base=1FF0",
      "base=ff",
      "base=380",
      "base=-10",
      "dma8=4",
      "dma8=11",
      "dma16=4",
      "dma16=8",
      "dma16=nothing",
      "dsp=4",
      "dsp=4.5",
      "dsp=4.005",
      "dsp=a.05",
      "line=",
      "line=sine:1000",
      "line=sine:0:1",
      "line=sine:x:1",
      "line=sine:1k:1",
      "mic=noise:red:1",
      "mic=noise:white:-1",
      "line=sine:100:1+",
      "line=file:",
      "line=live:",
      "line=live|",
      "line=live|sine:1000",
      "line=sine:nan:1",
      "colour=red",
      "mic",
  };
  for (const char* word : bad) {
    SCOPED_TRACE(word);
    CardDescription d;
    // The valid model word in front makes the tested word the only possible cause of the error,
    // and puts sb32 where a setting is expected.
    std::string message = parseCardDescription(std::string("sb16 ") + word, d);
    // The message quotes the whole word, even when just one part is wrong, as with the trailing
    // plus in line=sine:100:1+.
    EXPECT_NE(message.find(std::string("\"") + word + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("sine:HZ:VRMS"), std::string::npos);
    EXPECT_NE(message.find("dma16=5..7"), std::string::npos);
  }
  CardDescription d;
  // sbpro is a valid model but comes after a setting, so the message must say that it belongs
  // first.
  std::string late = parseCardDescription("base=240 sbpro", d);
  EXPECT_NE(late.find("\"sbpro\""), std::string::npos);
  EXPECT_NE(late.find("first"), std::string::npos);
}

}  // namespace
