/*
 * Turns the card's text into a CardDescription: each blank-separated word is offered to
 * applyModel, then to applySetting, which passes what follows the '=' to a small parser for that
 * kind of value. A parser returns false for a form it does not accept, and the first false ends
 * the work with a message naming the word. Values are stored as they are read, so a later word
 * overrides an earlier one. Sources are only described here; no file or device is opened.
 */
#include "emulator/card_description.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

const char* const acceptedForms =
    "accepted: an optional model first (sb16, sbpro, sb20), then dsp=M.NN, base=HEX (100..370), "
    "dma8=0..3, dma16=5..7 or dma16=none, line=SOURCE, mic=SOURCE; SOURCE is silence, "
    "sine:HZ:VRMS, square:HZ:VRMS, noise:white:VRMS, noise:pink:VRMS, file:PATH, live, "
    "live:NAME, lineout, or several of them joined with '+'; live|SOURCE or live:NAME|SOURCE "
    "plays SOURCE when no capture device can be opened";

// A model also resets the base port and the 8-bit channel, so after a setting such as base=240 it
// would undo it; that is why parseCardDescription takes it only as the first word. An unknown word
// leaves d untouched.
bool applyModel(const std::string& word, CardDescription& d) {
  if (word == "sb16") {
    d.dspMajor = 4, d.dspMinor = 5, d.dma16 = 5, d.mixer = MixerChip::ct1745;
  } else if (word == "sbpro") {
    d.dspMajor = 3, d.dspMinor = 2, d.dma16 = -1, d.mixer = MixerChip::ct1345;
  } else if (word == "sb20") {
    d.dspMajor = 2, d.dspMinor = 1, d.dma16 = -1, d.mixer = MixerChip::none;
  } else {
    return false;
  }
  d.model = word;
  d.basePort = 0x220;
  d.dma8 = 1;
  return true;
}

// Run before std::stoi, which throws on text without digits or out of range; maxLength keeps the
// number small enough for an int.
bool allDigits(const std::string& s, std::size_t maxLength) {
  if (s.empty() || s.size() > maxLength) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool parseDspVersion(const std::string& value, CardDescription& d) {
  auto dot = value.find('.');
  if (dot == std::string::npos) return false;
  std::string major = value.substr(0, dot), minor = value.substr(dot + 1);
  // The minor needs both digits: "4.05" gives 5 and "4.13" gives 13, while "4.5" is refused. A
  // second dot falls into the minor and fails the digit test.
  if (!allDigits(major, 2) || minor.size() != 2 || !allDigits(minor, 2)) return false;
  d.dspMajor = std::stoi(major);
  d.dspMinor = std::stoi(minor);
  return true;
}

bool parseBase(const std::string& value, CardDescription& d) {
  if (value.empty() || value.size() > 3) return false;
  char* end = nullptr;
  // The text is read as hex without a prefix, so "220" gives 0x220. strtol stops at the first
  // character it cannot use, and the test of *end then refuses a word such as "22g".
  long port = std::strtol(value.c_str(), &end, 16);
  if (*end != '\0' || value[0] == '-' || value[0] == '+' || port < 0x100 || port > 0x370)
    return false;
  d.basePort = static_cast<std::uint16_t>(port);
  return true;
}

// Compares a single character, so low and high must be one-digit numbers. channel keeps its value
// when the text is refused.
bool parseChannel(const std::string& value, int low, int high, int& channel) {
  if (value.size() != 1 || value[0] < '0' + low || value[0] > '0' + high) return false;
  channel = value[0] - '0';
  return true;
}

bool parseReal(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // The first test refuses trailing text as in "440x", the second "inf", "nan" and numbers too
  // large for a double. value has been overwritten even when the result is false.
  return *end == '\0' && std::isfinite(value);
}

// Empty parts are kept: "a++b" gives "a", "" and "b", and an empty text gives one empty part. A
// stray '+' therefore reaches parseOneSource as an empty source and is refused.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

bool parseLevel(const std::string& text, double& rms) {
  return parseReal(text, rms) && rms >= 0;
}

bool parseOneSource(const std::string& text, SourceSpec& spec) {
  const std::pair<const char*, SourceSpec::Kind> plain[] = {{"silence", SourceSpec::silence},
                                                            {"lineout", SourceSpec::lineout},
                                                            {"live", SourceSpec::live}};
  for (const auto& [name, kind] : plain) {
    if (text == name) {
      spec.kind = kind;
      return true;
    }
  }
  const std::pair<std::string, SourceSpec::Kind> named[] = {{"live:", SourceSpec::live},
                                                            {"file:", SourceSpec::file}};
  // Tested before the split at ':' so that a path or device name may hold colons itself. An empty
  // name after the prefix is refused; plain "live" is the form for the default device.
  for (const auto& [prefix, kind] : named) {
    if (text.rfind(prefix, 0) == 0) {
      spec.kind = kind;
      spec.text = text.substr(prefix.size());
      return !spec.text.empty();
    }
  }
  std::vector<std::string> fields = split(text, ':');
  if (fields.size() != 3) return false;
  if (fields[0] == "sine" || fields[0] == "square") {
    spec.kind = fields[0] == "sine" ? SourceSpec::sine : SourceSpec::square;
    // A frequency must be above zero, but a level of zero is accepted: "sine:440:0.5" sets hz to
    // 440 and rmsVolts to 0.5.
    return parseReal(fields[1], spec.hz) && spec.hz > 0 && parseLevel(fields[2], spec.rmsVolts);
  }
  if (fields[0] == "noise" && (fields[1] == "white" || fields[1] == "pink")) {
    spec.kind = fields[1] == "white" ? SourceSpec::whiteNoise : SourceSpec::pinkNoise;
    return parseLevel(fields[2], spec.rmsVolts);
  }
  return false;
}

bool parseSources(const std::string& text, std::vector<SourceSpec>& specs) {
  specs.clear();
  for (const std::string& part : split(text, '+')) {
    SourceSpec spec;
    if (!parseOneSource(part, spec)) return false;
    specs.push_back(spec);
  }
  return true;
}

bool isLive(const SourceSpec& spec) {
  return spec.kind == SourceSpec::live;
}

// A jack's value: SOURCE, or LIVE|SOURCE (a live input alone, then what
// plays instead, with no live part of its own).
bool parseJack(const std::string& value, std::vector<SourceSpec>& specs,
               std::vector<SourceSpec>& fallback) {
  // Cleared before anything else, so a later line= or mic= word without a bar also drops the
  // fallback of an earlier one.
  fallback.clear();
  const std::size_t bar = value.find('|');
  if (bar == std::string::npos) return parseSources(value, specs);
  // The size test must precede specs[0]. "live|silence" passes; "live+silence|silence" fails on
  // the size and "live|live:x" on the live part in the fallback.
  return parseSources(value.substr(0, bar), specs) && specs.size() == 1 && isLive(specs[0]) &&
         specs[0].text != "?" && parseSources(value.substr(bar + 1), fallback) &&
         std::none_of(fallback.begin(), fallback.end(), isLive);
}

bool applySetting(const std::string& word, CardDescription& d) {
  // Only the first '=' separates, so a file path in the value may contain more of them.
  auto eq = word.find('=');
  if (eq == std::string::npos) return false;
  std::string key = word.substr(0, eq), value = word.substr(eq + 1);
  if (key == "dsp") return parseDspVersion(value, d);
  if (key == "base") return parseBase(value, d);
  if (key == "dma8") return parseChannel(value, 0, 3, d.dma8);
  if (key == "dma16") {
    if (value == "none") {
      d.dma16 = -1;
      return true;
    }
    return parseChannel(value, 5, 7, d.dma16);
  }
  if (key == "line") {
    // The whole word, key included, is kept before parsing.
    d.lineWord = word;
    return parseJack(value, d.line, d.lineFallback);
  }
  if (key == "mic") {
    d.micWord = word;
    return parseJack(value, d.mic, d.micFallback);
  }
  return false;
}

}  // namespace

std::string cardWordMessage(const std::string& word, const std::string& reason) {
  std::string message = "KOR_CARD: cannot use \"" + word + "\"";
  if (!reason.empty()) message += ": " + reason;
  return message + "\n" + acceptedForms;
}

// Starts from the defaults, so an empty text describes the default card. After a non-empty result
// d may be partly changed, because the words before the bad one, and a misplaced model itself,
// have already been applied.
std::string parseCardDescription(const std::string& text, CardDescription& d) {
  d = CardDescription{};
  std::istringstream words(text);
  std::string word;
  bool first = true;
  while (words >> word) {
    bool isModel = applyModel(word, d);
    if (isModel && !first) return cardWordMessage(word, "the model must be the first word");
    if (!isModel && !applySetting(word, d)) return cardWordMessage(word, "");
    first = false;
  }
  return "";
}
