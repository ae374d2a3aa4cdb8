#include "platform/host.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "emulator/machine.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/ending_signals.h"
#include "platform/keyboard.h"
#include "platform/monitor.h"
#include "platform/terminal.h"

namespace {

// Exit codes of the host around the programs' own 0 and 1.
constexpr int badEnvironmentExitCode = 2;
constexpr int noCaptureDeviceExitCode = 4;
constexpr int internalErrorExitCode = 70;

// What configuring from the environment came to: an exit code to end with
// at once and what to say, or go on.
struct Configured {
  bool goOn;
  int exitCode;
  std::string message;
};

// Builds the machine from KOR_CARD; a list of capture devices asked for
// ends the run with the list.
Configured configureCard() {
  MachineSetup setup = MachineSetup::ready;
  const std::string message = configureMachine(hostEnvironment("KOR_CARD"), setup);
  switch (setup) {
    case MachineSetup::ready:
      return {true, 0, ""};
    case MachineSetup::captureDevicesListed:
      std::fputs(message.c_str(), stdout);
      if (message.empty()) std::fputs("no capture device\n", stderr);
      return {false, 0, ""};
    case MachineSetup::noCaptureDevice:
      return {false, noCaptureDeviceExitCode, message};
    case MachineSetup::badDescription:
      break;
  }
  return {false, badEnvironmentExitCode, message};
}

// Reads the other KOR_* variables into the clock, the display and the
// keyboard; "" or what is wrong.
std::string configureFromEnvironment() {
  const std::string display = displayEnvironmentProblem();
  if (!display.empty()) return display;
  const std::string keys = hostEnvironment("KOR_KEYS");
  const std::string clock = hostEnvironment("KOR_CLOCK");
  if (clock == "fast" || (clock.empty() && !keys.empty())) {
    setClockMode(ClockMode::fast);
  } else if (clock == "real" || clock.empty()) {
    setClockMode(ClockMode::real);
  } else {
    return "KOR_CLOCK: \"" + clock + "\" is neither real nor fast";
  }
  const std::string problem = useKeyScript(keys);
  // Raw from the start, so keys typed ahead are not echoed over the screen.
  if (problem.empty() && keys.empty()) terminalEnterRawMode();
  return problem;
}

int runBody(int argc, char** argv, int (*body)(int, char**), const char* title) {
  try {
    return body(argc, argv);
  } catch (const ProgramEnd& end) {
    return end.code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: internal error: %s\n", title, error.what());
  } catch (...) {
    std::fprintf(stderr, "%s: internal error\n", title);
  }
  return internalErrorExitCode;
}

// What happens at every end: the files asked for, the machine off, the
// window closed and the terminal as it was.
void finishRun() {
  const std::string snapshot = hostEnvironment("KOR_SNAPSHOT");
  if (!snapshot.empty() && !writeMonitorSnapshot(snapshot, lastScreenPicture())) {
    std::fprintf(stderr, "KOR_SNAPSHOT: %s could not be written\n", snapshot.c_str());
  }
  const std::string screen = hostEnvironment("KOR_SCREEN");
  if (!screen.empty() && !consoleWriteScreenFile(screen.c_str())) {
    std::fprintf(stderr, "KOR_SCREEN: %s could not be written\n", screen.c_str());
  }
  machineSwitchOff();
  displayClose();
  consoleRestoreTerminal();
}

}  // namespace

int runProgram(int argc, char** argv, int (*body)(int, char**), const ProgramTraits& traits) {
  catchEndingSignals();
  const GnuOptionsAnswer gnu = answerGnuOptions(argc, argv, traits.usage);
  if (gnu.answered) return gnu.exitCode;
  const Configured card = configureCard();
  if (!card.goOn) {
    if (!card.message.empty()) std::fprintf(stderr, "%s\n", card.message.c_str());
    return card.exitCode;
  }
  const std::string problem = configureFromEnvironment();
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return badEnvironmentExitCode;
  }
  displayOpen(traits.title, traits.usesGraphics);
  std::vector<char*> arguments = argumentsWithoutOptionsEnd(argc, argv);
  const int code =
      runBody(static_cast<int>(arguments.size()) - 1, arguments.data(), body, traits.title);
  finishRun();
  return code;
}

int runWithoutScreen(int argc, char** argv, int (*body)(int, char**), const char* title) {
  catchEndingSignals();
  setClockMode(ClockMode::fast);
  const int code = runBody(argc, argv, body, title);
  machineSwitchOff();
  return code;
}
