#include "analyser/shell/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/shell/help_screens.h"
#include "platform/host.h"

namespace {

// The text of one argument after its prefix is held in 16 characters; a
// longer argument is cut there (only the letter and a short number matter).
constexpr std::size_t heldLength = 16;

void setBlockSize(std::int16_t kSamples) {
  switch (kSamples) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
      setup.blockSize = static_cast<std::uint16_t>(kSamples * 1024);
      break;
    default:
      break;
  }
}

void setSampleRate(std::int16_t kHz) {
  if (kHz == 11) setup.sampleRate = 11025;
  if (kHz == 22) setup.sampleRate = 22050;
  if (kHz == 44) setup.sampleRate = 44100;
}

void setBands(std::int16_t fraction) {
  if (fraction == 3) setup.bandsPerDecade = 10;
  if (fraction == 6) setup.bandsPerDecade = 20;
  if (fraction == 12) setup.bandsPerDecade = 40;
  if (fraction == 24) setup.bandsPerDecade = 80;
}

void setTone(std::int16_t frequency) {
  setup.toneRequested = 1;
  setup.toneFrequency = (frequency < 20 || frequency > 10000) ? 1000 : frequency;
}

void setTrigger(char slope) {
  if (slope == '+')
    setup.triggerMode = TriggerMode::risingEdge;
  else if (slope == '-')
    setup.triggerMode = TriggerMode::fallingEdge;
  else
    setup.triggerMode = TriggerMode::time;
}

// One option: held[0] is its letter, the rest its value.
void applyOption(const char* held) {
  char letter = held[0];
  if (letter > 'Z') letter = static_cast<char>(letter - 32);
  const char* value = held + 1;
  // atol on at most 15 characters cannot overflow; the result is taken as
  // a 16-bit signed integer.
  const auto number = static_cast<std::int16_t>(std::atol(value));
  switch (letter) {
    case '?':
    case 'H':
      showOptionHelp();
      endProgram(1);
    case 'B':
      setBlockSize(number);
      break;
    case 'C':
      showCalibrationIntro();
      break;
    case 'F':
      setSampleRate(number);
      break;
    case 'I':
      showImpedanceIntro();
      break;
    case 'O':
      setBands(number);
      break;
    case 'P':
      if (number == 1 || number == 2) setup.pageFrame = number;
      break;
    case 'S':
      setTone(number);
      break;
    case 'T':
      setTrigger(value[0]);
      break;
    case 'W':
      if (number >= 0 && number <= 3) setWindow(number);
      break;
    case 'X':
      setup.swapChannels = 1;
      break;
    default:
      break;
  }
}

}  // namespace

void parseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (argument[0] == '-' || argument[0] == '/') ++argument;
    char held[heldLength + 1] = {};
    std::strncpy(held, argument, heldLength);
    if (held[0] != '\0') applyOption(held);
  }
}
