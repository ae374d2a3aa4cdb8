#pragma once
// KORVAN's measurement setup and display state: one record for the whole run,
// read by every part of the analyser.
#include <cstdint>

// What a measurement shows: the spectrum, or the time signal running free
// or from a rising or a falling edge.
enum class TriggerMode : std::int16_t { spectrum, time, risingEdge, fallingEdge };
// What the spectrum holds: the autopower, or an impedance from the averaged
// and the reference power.
enum class ResultType : std::int16_t { autopower, impedance };

struct AnalyserSetup {
  std::uint16_t sampleRate = 0;  // 11025, 22050, 44100
  std::uint16_t blockSize = 0;   // 1024 .. 16384
  std::int16_t windowType = 0;   // 0 Uniform, 1 Hanning, 2 Hamming, 3 Blackman
  char windowName[9] = {};
  std::int16_t bandsPerDecade = 0;  // 10, 20, 40, 80
  std::int16_t pageFrame = 0;       // 1 or 2
  std::int16_t toneRequested = 0;
  std::int16_t toneFrequency = 0;
  TriggerMode triggerMode = TriggerMode::spectrum;
  std::int16_t swapChannels = 0;
  std::int16_t calibrationRequested = 0;
  std::int16_t impedanceRequested = 0;
  std::int16_t inputIsMic = 0;
  std::int16_t inputLevel = 0;  // dB, 0 or negative
  std::int16_t minInputLevel = 0;
  std::int16_t levelStep = 0;
  std::int16_t lowestUsableLevel = 0;
  std::int16_t averageOnce = 0;
  std::int16_t maxAverages = 0;
  std::int16_t fileType = 0;  // bit 0 compare, bit 1 reference
  char compFileName[9] = {};
  char refFileName[9] = {};
  ResultType resultType = ResultType::autopower;
  std::int16_t yAxisLog = 0;
  std::int16_t yMax = 0;
  std::int16_t yMin = 0;
  std::int16_t yDivisions = 0;
  std::int16_t calibrationActive = 0;
  std::int16_t curveShown = 0;
  double pixelsPerDecade = 0.0;
};

extern AnalyserSetup setup;

// The window type (0..3) and its name.
void setWindow(std::int16_t type);
// Program-start defaults of the setup record.
void setProgramDefaults();
