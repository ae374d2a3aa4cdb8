/*
 * Turns the text of a key script into the list of steps that the keyboard plays back.
 * parseKeyScript walks the text once from left to right and hands each braced token to parseToken,
 * which passes clicks and wheel turns on to parseMouseToken. Steps are appended in script order.
 * Errors travel back as a message, and the empty string means success. Parsing stops at the first
 * error with the earlier steps still in the vector, so a caller has to look at the message before
 * using them.
 */
#include "platform/key_script.h"

#include <cctype>
#include <cstring>

#include "platform/cp437.h"
#include "platform/dos_key.h"
#include "platform/graphics.h"

namespace {

struct NamedKey {
  const char* name;
  bool extended;
  std::uint8_t code;  // the byte, or the scan code of an extended key
};

// The names are in upper case because parseToken compares them with the upper-cased token. The
// function keys count on consecutive scan codes from f1Scan, so F10 is f1Scan + 9.
constexpr NamedKey namedKeys[] = {
    {"ENTER", false, 13},      {"ESC", false, 27},         {"BS", false, 8},
    {"TAB", false, 9},         {"UP", true, upScan},       {"DOWN", true, downScan},
    {"LEFT", true, leftScan},  {"RIGHT", true, rightScan}, {"HOME", true, homeScan},
    {"END", true, endScan},    {"PGUP", true, pageUpScan}, {"PGDN", true, pageDownScan},
    {"INS", true, insertScan}, {"DEL", true, deleteScan},  {"F1", true, f1Scan},
    {"F2", true, f1Scan + 1},  {"F3", true, f1Scan + 2},   {"F4", true, f1Scan + 3},
    {"F5", true, f1Scan + 4},  {"F6", true, f1Scan + 5},   {"F7", true, f1Scan + 6},
    {"F8", true, f1Scan + 7},  {"F9", true, f1Scan + 8},   {"F10", true, f1Scan + 9},
};

constexpr const char* knownForms =
    "{ENTER} {ESC} {BS} {TAB} {UP} {DOWN} {LEFT} {RIGHT} {HOME} {END} {PGUP} {PGDN} {INS} "
    "{DEL} {F1}..{F10} {WAIT:MS} {SNAP:PATH.png} {CLICK:X:Y} {WHEEL:N} {{";

std::string badToken(const std::string& token, const char* reason) {
  return "KOR_KEYS: " + std::string(reason) + " \"" + token + "\"; the script knows " + knownForms +
         " and plain characters";
}

std::string upperCase(std::string text) {
  // toupper is undefined for negative values, which a plain char above 127 may have, hence the
  // cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

KeyScriptStep keyStep(std::uint8_t byte) {
  KeyScriptStep step;
  step.byte = byte;
  return step;
}

// Digits only, without sign or space. The limit of nine digits keeps the value at 999999999 or
// less, so it cannot overflow here or when the keyboard multiplies it by 1000.
bool parseMilliseconds(const std::string& digits, std::uint64_t& value) {
  if (digits.empty() || digits.size() > 9) return false;
  value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return true;
}

// A whole number from low to high, with a sign when low is negative.
bool parseNumberIn(const std::string& text, int low, int high, int& value) {
  if (text.empty()) return false;
  // A sign is taken off only when the range reaches below zero. "+5" is therefore good for a wheel
  // turn, but as a click coordinate it fails at the '+' in parseMilliseconds.
  const bool withSign = low < 0 && (text[0] == '-' || text[0] == '+');
  std::uint64_t magnitude = 0;
  if (!parseMilliseconds(text.substr(withSign ? 1 : 0), magnitude)) return false;
  const long long number =
      text[0] == '-' ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  // The range is checked on the wide number, before it is narrowed to int; value stays untouched
  // on failure.
  if (number < low || number > high) return false;
  value = static_cast<int>(number);
  return true;
}

constexpr int mostNotches = 100;

// {CLICK:X:Y} inside the picture, {WHEEL:N} with N from -100 to 100 but 0.
std::string parseMouseToken(const std::string& token, const std::string& name,
                            const std::string& inside, std::vector<KeyScriptStep>& steps) {
  KeyScriptStep step;
  step.kind = KeyScriptStep::mouse;
  if (name.rfind("CLICK:", 0) == 0) {
    // "CLICK:" and "WHEEL:" are both six characters long. {CLICK:10:20} leaves "10:20", which
    // splits at the first colon into x 10 and y 20; a further colon would land in the y part and
    // fail its digit check.
    const std::string point = inside.substr(6);
    const std::size_t colon = point.find(':');
    if (colon == std::string::npos ||
        !parseNumberIn(point.substr(0, colon), 0, screenWidth - 1, step.event.x) ||
        !parseNumberIn(point.substr(colon + 1), 0, screenHeight - 1, step.event.y))
      return badToken(token, "a click needs a point of the 640x480 picture in");
  } else {
    step.event.kind = MouseEvent::wheel;
    if (!parseNumberIn(inside.substr(6), -mostNotches, mostNotches, step.event.notches) ||
        step.event.notches == 0)
      return badToken(token, "a wheel turn needs -100 to 100 notches (not 0) in");
  }
  steps.push_back(step);
  return "";
}

// One {...} token without its braces.
std::string parseToken(const std::string& inside, std::vector<KeyScriptStep>& steps) {
  const std::string token = "{" + inside + "}";
  // The upper-cased copy serves for matching only. A snapshot path is cut from inside, so that its
  // letters keep their case.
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
  if (name.rfind("CLICK:", 0) == 0 || name.rfind("WHEEL:", 0) == 0)
    return parseMouseToken(token, name, inside, steps);
  for (const NamedKey& key : namedKeys) {
    if (name != key.name) continue;
    // An extended key becomes two steps, as a program reads it in two bytes: {F2} gives 0 and then
    // f1Scan + 1.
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
      // The doubled brace has to be tested before the single one, which would take it for the
      // start of a token.
      steps.push_back(keyStep('{'));
      at += 2;
    } else if (c == '{') {
      // The first '}' closes the token, so a snapshot path cannot contain one.
      const std::size_t close = script.find('}', at);
      if (close == std::string::npos) return badToken(script.substr(at), "no closing brace after");
      const std::string error = parseToken(script.substr(at + 1, close - at - 1), steps);
      if (!error.empty()) return error;
      at = close + 1;
    } else {
      const std::size_t start = at;
      char32_t character = 0;
      std::uint8_t byte = 0;
      // The loop relies on decodeUtf8 to move at past the character; start keeps the old place so
      // that the message can quote the bytes.
      if (!decodeUtf8(script, at, character) || !unicodeToCp437(character, byte)) {
        return badToken(script.substr(start, at - start), "no code page 437 key for");
      }
      steps.push_back(keyStep(byte));
    }
  }
  return "";
}
