#include "korshow/mic_correction.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/bounded_file.h"
#include "platform/dos_name.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string trimmed(const std::string& text) {
  std::size_t first = 0, end = text.size();
  while (first < end && isBlank(text[first])) ++first;
  while (end > first && isBlank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

// A line holds data when it starts with a number: a digit, or a sign or
// point before one.
bool startsNumber(const std::string& line) {
  std::size_t at = 0;
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) ++at;
  if (at < line.size() && line[at] == '.') ++at;
  return at < line.size() && isDigit(line[at]);
}

std::vector<std::string> splitAt(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
    fields.push_back(trimmed(line.substr(start, at - start)));
  fields.push_back(trimmed(line.substr(start)));
  return fields;
}

// Fields between blanks and TABs; a comma at either end of one (or alone
// between blanks) separates too, as in "125 , 0.5".
std::vector<std::string> splitAtBlanks(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (std::size_t at = 0; at <= line.size(); ++at) {
    if (at < line.size() && !isBlank(line[at])) {
      field += line[at];
      continue;
    }
    while (!field.empty() && field.back() == ',') field.pop_back();
    while (!field.empty() && field.front() == ',') field.erase(0, 1);
    if (!field.empty()) fields.push_back(field);
    field.clear();
  }
  return fields;
}

// The fields between ';' (where the line has one) or blanks and TABs.
std::vector<std::string> separatedFields(const std::string& line) {
  if (line.find(';') == std::string::npos) return splitAtBlanks(line);
  std::vector<std::string> fields;
  for (const std::string& part : splitAt(line, ';')) {
    const std::vector<std::string> inside = splitAtBlanks(part);
    // "1,5 dB" is no number of dB.
    fields.push_back(inside.size() == 1 ? inside[0] : part);
  }
  return fields;
}

// A decimal number and nothing else: a sign, digits with one decimal sign
// ('.', or ',' where decimalComma), an exponent.
bool readNumber(std::string field, bool decimalComma, double& number) {
  std::size_t at = 0, digits = 0;
  if (at < field.size() && (field[at] == '+' || field[at] == '-')) ++at;
  while (at < field.size() && isDigit(field[at])) ++at, ++digits;
  if (at < field.size() && (field[at] == '.' || (decimalComma && field[at] == ','))) {
    field[at++] = '.';
    while (at < field.size() && isDigit(field[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < field.size() && (field[at] == 'e' || field[at] == 'E')) {
    ++at;
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) ++at;
    const std::size_t exponent = at;
    while (at < field.size() && isDigit(field[at])) ++at;
    if (at == exponent) return false;
  }
  if (at != field.size()) return false;
  number = std::strtod(field.c_str(), nullptr);
  return std::isfinite(number);
}

// The line as the message quotes it: control characters as blanks, a long
// one shortened.
std::string quoted(const std::string& line) {
  constexpr std::size_t longest = 16;
  std::string text;
  for (char c : line) text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  if (text.size() > longest) text = text.substr(0, longest - 3) + "...";
  return "\"" + text + "\"";
}

std::string lineFault(const std::string& name, int number, const std::string& line,
                      const char* what) {
  char text[320];
  std::snprintf(text, sizeof text, "Correction file %s, line %d %s: %s", name.c_str(), number,
                quoted(line).c_str(), what);
  return text;
}

// How far a reading of a line's fields came: nothing, a frequency above
// 0 Hz, or the frequency and the dB.
struct Reading {
  int numbers = 0;
  double frequency = 0.0;
  double db = 0.0;
};

Reading readFields(const std::vector<std::string>& fields, bool decimalComma) {
  Reading reading;
  if (!readNumber(fields[0], decimalComma, reading.frequency) || !(reading.frequency > 0.0))
    return reading;
  reading.numbers = 1;
  if (fields.size() > 1 && readNumber(fields[1], decimalComma, reading.db)) reading.numbers = 2;
  return reading;
}

// One line: nothing to take (skipped), a line of frequency and dB, or a
// fault.
enum class LineKind { skipped, taken, faulty };

// A line with a TAB or ';' is read with decimal commas; one without is read
// both ways, with its commas as separators ("63,-0.25", as ever) and as
// decimal commas between blanks ("1000 1,5"): the reading that gives two
// numbers is taken, and where both do and differ ("20, 2,0") the line is
// refused rather than guessed.
LineKind readCorrectionLine(const std::string& text, double& frequency, double& db,
                            const char*& fault) {
  const std::string line = trimmed(text);
  if (!startsNumber(line)) return LineKind::skipped;
  const Reading separated = readFields(separatedFields(line), true);
  Reading reading = separated;
  if (line.find_first_of("\t;") == std::string::npos && line.find(',') != std::string::npos) {
    const Reading commas = readFields(splitAt(line, ','), false);
    if (commas.numbers == 2 && separated.numbers == 2 &&
        (commas.frequency != separated.frequency || commas.db != separated.db)) {
      fault = "its commas read two ways!";
      return LineKind::faulty;
    }
    if (commas.numbers > separated.numbers) reading = commas;
  }
  frequency = reading.frequency;
  db = reading.db;
  fault = reading.numbers == 0 ? "no frequency above 0 Hz!" : "no dB after the frequency!";
  return reading.numbers == 2 ? LineKind::taken : LineKind::faulty;
}

std::string unreadable(const std::string& name) {
  return "Correction file " + name + " cannot be read!";
}

// The lines of text without their ends: LF, CR LF or CR alone.
std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find_first_of("\r\n", start)) != std::string::npos;) {
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

constexpr const char* byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string readMicCorrectionText(const std::string& name, const std::string& text,
                                  MicCorrection& correction) {
  MicCorrection read;
  read.name = name;
  const bool marked = text.compare(0, 3, byteOrderMark) == 0;
  const std::vector<std::string> lines = textLines(marked ? text.substr(3) : text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const int number = static_cast<int>(n) + 1;
    double frequency = 0.0, db = 0.0;
    const char* fault = "";
    const LineKind kind = readCorrectionLine(lines[n], frequency, db, fault);
    if (kind == LineKind::faulty) return lineFault(name, number, lines[n], fault);
    if (kind == LineKind::skipped) continue;
    if (!read.frequency.empty() && !(frequency > read.frequency.back()))
      return lineFault(name, number, lines[n], "the frequencies do not rise!");
    read.frequency.push_back(frequency);
    read.db.push_back(db);
  }
  if (read.frequency.size() < 2)
    return "Correction file " + name + ": fewer than two lines of Hz and dB!";
  correction = read;
  return "";
}

std::string readMicCorrection(const std::string& name, MicCorrection& correction) {
  std::string text;
  if (readBoundedFile(dosFileName(name), boundedFileLimit, text) != BoundedRead::read)
    return unreadable(name);
  return readMicCorrectionText(name, text, correction);
}

double correctionAt(const MicCorrection& correction, double frequency) {
  const std::vector<double>& f = correction.frequency;
  if (f.empty()) return 0.0;
  if (frequency <= f.front()) return correction.db.front();
  if (frequency >= f.back()) return correction.db.back();
  std::size_t upper = 1;
  while (f[upper] < frequency) ++upper;
  // In logarithms, and as a weighted mean of the two lines, so that no
  // quotient or difference overflows whatever the lines hold; two lines too
  // close to tell apart in log frequency give the upper one.
  const double lower = std::log(f[upper - 1]);
  const double span = std::log(f[upper]) - lower;
  if (!(span > 0.0)) return correction.db[upper];
  const double share = (std::log(frequency) - lower) / span;
  return (1.0 - share) * correction.db[upper - 1] + share * correction.db[upper];
}
