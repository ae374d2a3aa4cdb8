#include "analyser/modes/spectrum_file_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/data_file_check.h"
#include "analyser/modes/data_file_line.h"
#include "analyser/modes/file_message.h"
#include "analyser/modes/spectrum_file_format.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"

char fileLabel[81] = {};
static_assert(sizeof fileLabel == fileLabelLength + 1);

namespace {

// The header lines 1 to 11, checked against the current setup.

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
  bool known = false;
  if (line.compare(0, prefix.size(), prefix) == 0) {
    const std::string text = line.substr(prefix.size());
    for (std::int16_t type = 0; type < 2; ++type) {
      if (text != resultTypeTexts[type]) continue;
      header.resultType = static_cast<ResultType>(type);
      known = true;
    }
  }
  if (!known) header.status = 2;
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

// The band lines.

// Marks a band of the reference that has no value yet; no value of a valid
// file is negative.
constexpr double noValue = -200.0;

bool isSeparator(char c) {
  return c == ' ' || c == '\t';
}

// Frequency and value of a band line: three finite numbers separated by
// blanks or tabs (the phase is not used).
bool readBandLine(const std::string& line, double& frequency, double& value) {
  double numbers[3];
  const char* at = line.c_str();
  for (double& number : numbers) {
    while (isSeparator(*at)) ++at;
    char* end = nullptr;
    number = std::strtod(at, &end);
    if (end == at || !std::isfinite(number)) return false;
    if (&number != &numbers[2] && !isSeparator(*end)) return false;
    at = end;
  }
  frequency = numbers[0];
  value = numbers[1];
  return true;
}

// A band needs a frequency on the axis, and a reference a power it can
// divide by.
bool isUsableBand(std::int16_t kind, double frequency, double value) {
  if (!(frequency > 0.0) || !std::isfinite(value)) return false;
  return kind == 1 || value > 0.0;
}

struct BandRange {
  std::int16_t first, end;
};

// The range of work, held inside the band arrays.
BandRange bandRange(const SpectrumData& work) {
  BandRange range{work.firstBand, work.bandCount};
  if (range.first < 0) range.first = 0;
  if (range.end > maxBands) range.end = maxBands;
  return range;
}

void storeReference(SpectrumData& work, double frequency, double value) {
  const BandRange range = bandRange(work);
  for (std::int16_t band = range.first; band < range.end; ++band) {
    if (bandCentresMatch(work.bandCentre[band], frequency)) work.referencePower[band] = value;
  }
}

void storeCompare(SpectrumData& work, double frequency, double value) {
  if (work.compareCount >= maxBands) return;
  work.compareFrequency[work.compareCount] = frequency;
  work.compareValue[work.compareCount] = value;
  ++work.compareCount;
}

// The range shrinks to the bands that have a value; a band without one
// inside it, or no band at all, refuses the reference.
std::int16_t narrowToReference(SpectrumData& work) {
  BandRange range = bandRange(work);
  while (range.first < range.end && work.referencePower[range.first] == noValue) ++range.first;
  while (range.end > range.first && work.referencePower[range.end - 1] == noValue) --range.end;
  if (range.first == range.end) return 1;
  for (std::int16_t band = range.first; band < range.end; ++band) {
    if (work.referencePower[band] == noValue) return 1;
  }
  work.firstBand = range.first;
  work.bandCount = range.end;
  return 0;
}

// The display line of the file.

constexpr std::size_t nameFieldLength = 10;
constexpr std::size_t extensionLength = 4;  // ".OCT"

// "CompFile: " (kind 1) or "RefFile : " (kind 2), the name field (path
// without its four-character extension, padded with blanks or cut to 10
// characters), then title; cut to 80 characters.
std::string fileLabelText(std::int16_t kind, const char* path, const std::string& title) {
  const std::size_t pathLength = std::strlen(path);
  std::string name(path, pathLength > extensionLength ? pathLength - extensionLength : 0);
  name.resize(nameFieldLength, ' ');
  std::string label = (kind == 1 ? "CompFile: " : "RefFile : ") + name + title;
  if (label.size() > fileLabelLength) label.resize(fileLabelLength);
  return label;
}

// Reading the whole file.

void showRefusal(const SpectrumFileHeader& header, const char* path) {
  switch (header.status) {
    case 1:
      showFileMessage("File %s not properly created! Continue with <RETURN>", path);
      break;
    case 2:
      showFileMessage("File has different result type! Continue with <RETURN>");
      break;
    default:
      showFileMessage("File has lower octave resolution %ld ! Cont with <RETURN>",
                      header.octaveFraction);
      break;
  }
}

void warnAboutSetup() {
  showCommandLine("Warning: file not measured with same setup! <RETURN>");
  waitForReturn();
}

// What a load changes: the compare curve, or the reference and its range.
void keepLoaded(std::int16_t kind, const SpectrumData& work) {
  if (kind == 1) {
    spectrum.compareCount = work.compareCount;
    std::memcpy(spectrum.compareFrequency, work.compareFrequency, sizeof work.compareFrequency);
    std::memcpy(spectrum.compareValue, work.compareValue, sizeof work.compareValue);
  } else {
    spectrum.firstBand = work.firstBand;
    spectrum.bandCount = work.bandCount;
    std::memcpy(spectrum.referencePower, work.referencePower, sizeof work.referencePower);
  }
}

void showFileLabel(std::int16_t kind, const std::string& label) {
  std::snprintf(fileLabel, sizeof fileLabel, "%s", label.c_str());
  showField(0, kind == 1 ? compareLabelRow : referenceLabelRow, fileLabelLength, fileLabel);
}

}  // namespace

bool bandCentresMatch(double centre, double frequency) {
  const double ratio = centre / frequency;
  return centre >= frequency ? ratio < 1.01 : ratio > 0.99;
}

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

std::int16_t readSpectrumFileBands(std::FILE* file, std::int16_t kind, ResultType resultType,
                                   SpectrumData& work) {
  if (kind == 1) {
    work.compareCount = 0;
  } else {
    const BandRange range = bandRange(work);
    for (std::int16_t band = range.first; band < range.end; ++band)
      work.referencePower[band] = noValue;
  }
  std::string line;
  double frequency = 0.0, value = 0.0;
  while (readDataFileLine(file, line) && readBandLine(line, frequency, value)) {
    if (resultType == ResultType::autopower) value = std::pow(10.0, value / 10.0);
    if (!isUsableBand(kind, frequency, value)) break;
    if (kind == 1)
      storeCompare(work, frequency, value);
    else
      storeReference(work, frequency, value);
  }
  return kind == 1 ? 0 : narrowToReference(work);
}

std::int16_t readSpectrumFile(const char* path, std::int16_t kind) {
  if (currentDataFile == nullptr) return 1;
  const SpectrumFileHeader header = readSpectrumFileHeader(currentDataFile, kind);
  if (!header.fromKorvan) {
    showFileMessage("File %s not created by KORVAN! Continue with <RETURN>", path);
    return 1;
  }
  if (header.status != 0) {
    showRefusal(header, path);
    return header.status;
  }
  if (header.differences != 0) warnAboutSetup();
  // The load works on a copy of the spectrum record, so that a refused file
  // leaves the band range, the reference and the compare curve as they were.
  SpectrumData work = spectrum;
  if (readSpectrumFileBands(currentDataFile, kind, header.resultType, work) != 0) return 1;
  keepLoaded(kind, work);
  showFileLabel(kind, fileLabelText(kind, path, header.title));
  return 0;
}
