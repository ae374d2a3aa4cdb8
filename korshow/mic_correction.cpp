#include "korshow/mic_correction.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/bounded_file.h"
#include "platform/dos_name.h"

MicCorrection micCorrection;

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

bool endsNumber(char c) {
  return c == '\0' || c == ',' || c == '\r' || isBlank(c);
}

void skipBlanks(const char*& at) {
  while (isBlank(*at)) ++at;
}

bool startsNumber(const char* at) {
  return (*at >= '0' && *at <= '9') || *at == '.' || *at == '+' || *at == '-';
}

// A finite number at `at` that ends where a separator (or the line) begins.
bool readNumber(const char*& at, double& number) {
  if (!startsNumber(at)) return false;
  char* end = nullptr;
  number = std::strtod(at, &end);
  if (end == at || !std::isfinite(number) || !endsNumber(*end)) return false;
  at = end;
  return true;
}

std::string lineFault(const std::string& name, int line, const char* what) {
  char text[160];
  std::snprintf(text, sizeof text, "Correction file %s, line %d: %s", name.c_str(), line, what);
  return text;
}

// One line: nothing to take (skipped), a line of frequency and dB, or a
// fault.
enum class LineKind { skipped, taken, faulty };

LineKind readCorrectionLine(const std::string& line, double& frequency, double& db,
                            const char*& fault) {
  const char* at = line.c_str();
  skipBlanks(at);
  if (!startsNumber(at)) return LineKind::skipped;
  fault = "no frequency above 0 Hz!";
  if (!readNumber(at, frequency) || !(frequency > 0.0)) return LineKind::faulty;
  skipBlanks(at);
  if (*at == ',') ++at;
  skipBlanks(at);
  fault = "no dB after the frequency!";
  return readNumber(at, db) ? LineKind::taken : LineKind::faulty;
}

std::string unreadable(const std::string& name) {
  return "Correction file " + name + " cannot be read!";
}

}  // namespace

std::string readMicCorrection(const std::string& name, MicCorrection& correction) {
  std::string text;
  if (readBoundedFile(dosFileName(name), boundedFileLimit, text) != BoundedRead::read)
    return unreadable(name);
  MicCorrection read;
  read.name = name;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    double frequency = 0.0, db = 0.0;
    const char* fault = "";
    const LineKind kind = readCorrectionLine(line, frequency, db, fault);
    if (kind == LineKind::faulty) return lineFault(name, number, fault);
    if (kind == LineKind::skipped) continue;
    if (!read.frequency.empty() && !(frequency > read.frequency.back()))
      return lineFault(name, number, "the frequencies do not rise!");
    read.frequency.push_back(frequency);
    read.db.push_back(db);
  }
  if (read.frequency.size() < 2)
    return "Correction file " + name + ": fewer than two lines of Hz and dB!";
  correction = read;
  return "";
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
