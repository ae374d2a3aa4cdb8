#include "platform/key_script.h"

#include <cctype>
#include <cstring>

#include "platform/cp437.h"

namespace {

struct NamedKey {
  const char* name;
  bool extended;
  std::uint8_t code;  // the byte, or the scan code of an extended key
};

constexpr NamedKey namedKeys[] = {
    {"ENTER", false, 13}, {"ESC", false, 27},   {"BS", false, 8},     {"TAB", false, 9},
    {"UP", true, 0x48},   {"DOWN", true, 0x50}, {"LEFT", true, 0x4B}, {"RIGHT", true, 0x4D},
    {"HOME", true, 0x47}, {"END", true, 0x4F},  {"PGUP", true, 0x49}, {"PGDN", true, 0x51},
    {"INS", true, 0x52},  {"DEL", true, 0x53},  {"F1", true, 0x3B},   {"F2", true, 0x3C},
    {"F3", true, 0x3D},   {"F4", true, 0x3E},   {"F5", true, 0x3F},   {"F6", true, 0x40},
    {"F7", true, 0x41},   {"F8", true, 0x42},   {"F9", true, 0x43},   {"F10", true, 0x44},
};

constexpr const char* knownForms =
    "{ENTER} {ESC} {BS} {TAB} {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} "
    "{DEL} {F1}..{F10} {WAIT:MS} {SNAP:PATH.png} {{";

std::string badToken(const std::string& token, const char* reason) {
  return "KOR_KEYS: " + std::string(reason) + " \"" + token + "\"; the script knows " + knownForms +
         " and plain characters";
}

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

KeyScriptStep keyStep(std::uint8_t byte) {
  KeyScriptStep step;
  step.byte = byte;
  return step;
}

bool parseMilliseconds(const std::string& digits, std::uint64_t& value) {
  if (digits.empty() || digits.size() > 9) return false;
  value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// One {...} token without its braces.
std::string parseToken(const std::string& inside, std::vector<KeyScriptStep>& steps) {
  const std::string token = "{" + inside + "}";
  const std::string name = upperCase(inside);
  if (name.rfind("WAIT:", 0) == 0) {
    KeyScriptStep step;
    step.kind = KeyScriptStep::wait;
    if (!parseMilliseconds(inside.substr(5), step.milliseconds)) {
      return badToken(token, "a wait needs a number of milliseconds in");
    }
    steps.push_back(step);
    return "";
  }
  if (name.rfind("SNAP:", 0) == 0) {
    KeyScriptStep step;
    step.kind = KeyScriptStep::snapshot;
    step.path = inside.substr(5);
    if (step.path.empty()) return badToken(token, "a snapshot needs a file name in");
    steps.push_back(step);
    return "";
  }
  for (const NamedKey& key : namedKeys) {
    if (name != key.name) continue;
    if (key.extended) steps.push_back(keyStep(0));
    steps.push_back(keyStep(key.code));
    return "";
  }
  return badToken(token, "unknown key");
}

}  // namespace

std::string parseKeyScript(const std::string& script, std::vector<KeyScriptStep>& steps) {
  steps.clear();
  std::size_t at = 0;
  while (at < script.size()) {
    const char c = script[at];
    if (c == '\r' || c == '\n') {
      ++at;
    } else if (c == '{' && at + 1 < script.size() && script[at + 1] == '{') {
      steps.push_back(keyStep('{'));
      at += 2;
    } else if (c == '{') {
      const std::size_t close = script.find('}', at);
      if (close == std::string::npos) return badToken(script.substr(at), "no closing brace after");
      const std::string error = parseToken(script.substr(at + 1, close - at - 1), steps);
      if (!error.empty()) return error;
      at = close + 1;
    } else {
      const std::size_t start = at;
      char32_t character = 0;
      std::uint8_t byte = 0;
      if (!decodeUtf8(script, at, character) || !unicodeToCp437(character, byte)) {
        return badToken(script.substr(start, at - start), "no code page 437 key for");
      }
      steps.push_back(keyStep(byte));
    }
  }
  return "";
}
