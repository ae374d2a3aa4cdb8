#pragma once
// The description of the emulated card (the KOR_CARD text): words separated
// by blanks, an optional model first, then settings:
//   sb16 | sbpro | sb20          model (default sb16)
//   dsp=M.NN                     DSP version, two-digit minor (4.13)
//   base=HEX                     base port, 100..370 hex
//   dma8=0..3  dma16=5..7|none   DMA channels
//   line=SOURCE  mic=SOURCE      what is plugged into the input jacks
// SOURCE: silence, sine:HZ:VRMS, square:HZ:VRMS, noise:white:VRMS,
// noise:pink:VRMS, file:PATH, live, live:NAME, lineout, or several of them
// joined with '+' (their voltages add); and LIVE|SOURCE, a live input (live
// or live:NAME, alone) with what plays instead when no capture device can
// be opened at the start (no live part in it). A later setting overrides an
// earlier one.
#include <cstdint>
#include <string>
#include <vector>

enum class MixerChip { none, ct1345, ct1745 };

struct SourceSpec {
  enum Kind { silence, sine, square, whiteNoise, pinkNoise, file, live, lineout } kind = silence;
  double hz = 0;
  double rmsVolts = 0;
  std::string text;  // file path or capture device name (empty: the default device)
};

struct CardDescription {
  std::string model = "sb16";
  int dspMajor = 4, dspMinor = 5;
  std::uint16_t basePort = 0x220;
  int dma8 = 1;
  int dma16 = 5;  // -1: none
  MixerChip mixer = MixerChip::ct1745;
  std::vector<SourceSpec> line{SourceSpec{}};
  std::vector<SourceSpec> mic{SourceSpec{}};
  // What plays instead of a live input that cannot be opened; empty: nothing,
  // the program ends.
  std::vector<SourceSpec> lineFallback, micFallback;
  std::string lineWord, micWord;  // the words that set them, for messages
};

// Fills description from text; returns "" or a message that names the word
// that does not parse and lists the accepted forms.
std::string parseCardDescription(const std::string& text, CardDescription& description);
// The message for a word that cannot be used; reason may be empty.
std::string cardWordMessage(const std::string& word, const std::string& reason);
