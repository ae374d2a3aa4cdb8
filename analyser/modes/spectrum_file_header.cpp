#include "analyser/modes/spectrum_file_header.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/modes/data_file_line.h"
#include "analyser/modes/spectrum_file_format.h"

namespace {

constexpr long largestOctaveFraction = 9999;

// The text after the first TAB of line, or false when there is none.
bool textAfterTab(const std::string& line, std::string& text) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string::npos) return false;
  text = line.substr(tab + 1);
  return true;
}

// Field index (0 first) of the TAB-separated line.
bool tabField(const std::string& line, int index, std::string& field) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = line.find('\t', start);
    if (start == std::string::npos) return false;
    ++start;
  }
  field = line.substr(start, line.find('\t', start) - start);
  return true;
}

// A decimal integer as atol reads it (leading blanks, a sign, digits up to
// the first other character); false without any digit.
bool readInteger(const std::string& text, long& value) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  value = std::strtol(start, &end, 10);
  return end != start && errno == 0;
}

bool readIntegerField(const std::string& line, int index, long& value) {
  std::string field;
  return tabField(line, index, field) && readInteger(field, value);
}

// The next line, empty at the end of the file (no header line is empty).
std::string nextLine(std::FILE* file) {
  std::string line;
  if (!readDataFileLine(file, line)) line.clear();
  return line;
}

void countDifferenceUnless(bool same, SpectrumFileHeader& header) {
  if (!same) ++header.differences;
}

// "Title", then a TAB (or blank) and the title, which may be empty.
void readTitle(std::FILE* file, SpectrumFileHeader& header) {
  const std::string line = nextLine(file);
  const std::size_t wordLength = std::strlen(titleWord);
  const bool wordEnds =
      line.size() == wordLength || line[wordLength] == '\t' || line[wordLength] == ' ';
  if (line.compare(0, wordLength, titleWord) != 0 || !wordEnds) {
    header.status = 1;
    return;
  }
  if (line.size() > wordLength) header.title = line.substr(wordLength + 1);
}

// Lines 3 to 5: sampling rate, block size and window.
void readMeasurementSetup(std::FILE* file, SpectrumFileHeader& header) {
  bool same = readIntegerField(nextLine(file), 1, header.sampleRate) &&
              header.sampleRate == setup.sampleRate;
  countDifferenceUnless(same, header);
  same =
      readIntegerField(nextLine(file), 1, header.blockSize) && header.blockSize == setup.blockSize;
  countDifferenceUnless(same, header);
  same = textAfterTab(nextLine(file), header.windowName) && header.windowName == setup.windowName;
  countDifferenceUnless(same, header);
}

void readResultType(std::FILE* file, SpectrumFileHeader& header) {
  const std::string line = nextLine(file);
  const std::string prefix = std::string(resultTypeWord) + "\t";
  if (line.compare(0, prefix.size(), prefix) == 0) {
    const std::string text = line.substr(prefix.size());
    for (std::int16_t type = 0; type < 2; ++type) {
      if (text == resultTypeTexts[type]) header.resultType = type;
    }
  }
  if (header.resultType < 0) header.status = 2;
}

// "1/n": the file's bands per decade are n * 10 / 3. A resolution that
// cannot be read counts as a difference; the band lines decide the rest.
void readResolution(std::FILE* file, std::int16_t kind, SpectrumFileHeader& header) {
  std::string text;
  long n = 0;
  if (!textAfterTab(nextLine(file), text) || text.compare(0, 2, "1/") != 0 ||
      !readInteger(text.substr(2), n) || n < 1 || n > largestOctaveFraction) {
    ++header.differences;
    return;
  }
  header.octaveFraction = n;
  const long bands = n * 10 / 3;
  if (bands == setup.bandsPerDecade) return;
  if (kind == 1)
    ++header.differences;
  else if (bands < setup.bandsPerDecade)
    header.status = 4;
}

// -1 for a word that is neither of the two.
std::int16_t wordIndex(const std::string& line, const char* first, const char* second) {
  std::string word;
  if (!tabField(line, 1, word)) return -1;
  if (word == first) return 0;
  return word == second ? 1 : -1;
}

// Lines 8 and 9: input and level, and whether the input was calibrated; the
// input counts only for an uncalibrated file.
void readInputSetup(std::FILE* file, SpectrumFileHeader& header) {
  const std::string inputLine = nextLine(file);
  const std::int16_t input = wordIndex(inputLine, "Line", "Mic");
  long level = 0;
  const bool levelRead = readIntegerField(inputLine, 2, level);
  const std::string calibrationLine = nextLine(file);
  const std::int16_t calibrated = wordIndex(calibrationLine, "No", "Yes");
  header.calibrated = calibrated;
  std::string volts;
  if (tabField(calibrationLine, 2, volts)) header.zeroDbVolts = std::strtod(volts.c_str(), nullptr);
  countDifferenceUnless(calibrated == setup.calibrationActive, header);
  if (calibrated == 0)
    countDifferenceUnless(input == setup.inputIsMic && levelRead && level == setup.inputLevel,
                          header);
}

}  // namespace

SpectrumFileHeader readSpectrumFileHeader(std::FILE* file, std::int16_t kind) {
  SpectrumFileHeader header;
  header.fromKorvan = nextLine(file) == spectrumFileHeader;
  if (!header.fromKorvan) return header;
  readTitle(file, header);
  readMeasurementSetup(file, header);
  readResultType(file, header);
  readResolution(file, kind, header);
  readInputSetup(file, header);
  nextLine(file);  // the reference the file was measured against
  nextLine(file);  // the column names
  return header;
}
