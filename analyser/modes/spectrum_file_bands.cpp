#include "analyser/modes/spectrum_file_bands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "analyser/modes/data_file_line.h"

namespace {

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

}  // namespace

bool bandCentresMatch(double centre, double frequency) {
  const double ratio = centre / frequency;
  return centre >= frequency ? ratio < 1.01 : ratio > 0.99;
}

std::int16_t readSpectrumFileBands(std::FILE* file, std::int16_t kind, std::int16_t resultType,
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
    if (resultType == 0) value = std::pow(10.0, value / 10.0);
    if (!isUsableBand(kind, frequency, value)) break;
    if (kind == 1)
      storeCompare(work, frequency, value);
    else
      storeReference(work, frequency, value);
  }
  return kind == 1 ? 0 : narrowToReference(work);
}
