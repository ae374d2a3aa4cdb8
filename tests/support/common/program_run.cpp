/*
 * Runs a program to its end and collects what it left. runProgramIn merges default and given
 * variables, starts the program through launchProcess, polls until it exits or the time is up, and
 * then reads the output, error and screen files. ProgramResult keeps the dumps as plain text and
 * cuts them into rows on request. blasterEnvText is independent of this and only formats a
 * settings file.
 */
#include "tests/support/common/program_run.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/common/process_launch.h"

namespace fs = std::filesystem;

std::vector<std::string> screenRowsOf(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
  // Short dumps are padded with empty rows and longer ones cut, so a test can index rows 0 to 24
  // even when the program wrote no dump.
  rows.resize(25);
  return rows;
}

std::vector<std::string> ProgramResult::screenRows() const {
  return screenRowsOf(screen);
}

std::vector<std::string> ProgramResult::attributeRows() const {
  return screenRowsOf(attributes);
}

// A regular file's bytes; nothing of a FIFO or device, which would wait.
static std::string slurp(const fs::path& p) {
  std::error_code error;
  if (!fs::is_regular_file(p, error)) return {};
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  // An empty file makes this insertion set the stream's fail bit, but str() still returns the
  // empty text wanted here.
  s << in.rdbuf();
  return s.str();
}

ProgramResult runProgramIn(const WorkFolder& folder, const std::string& program,
                           const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, int timeoutSeconds) {
  const fs::path outFile = folder.path() / ".stdout";
  const fs::path errFile = folder.path() / ".stderr";
  const fs::path screenFile = folder.path() / "screen.txt";
  // These are defaults: the test's entries are laid over them next. An empty value is kept in the
  // map, since environmentWith takes it as the order to remove the variable.
  std::map<std::string, std::string> vars = {
      {"KOR_CLOCK", "fast"}, {"KOR_DISPLAY", "headless"}, {"KOR_SCREEN", screenFile.string()}};
  for (const auto& [k, v] : env) vars[k] = v;
  // A dump left by an earlier run in the same folder would otherwise pass for this run's when the
  // program writes none.
  fs::remove(screenFile);

  // No terminal at all (a session of its own): the program must not find one.
  ProcessLaunch launch;
  launch.command = {program};
  launch.command.insert(launch.command.end(), args.begin(), args.end());
  launch.environment = environmentWith(vars);
  launch.folder = folder.path();
  // Files rather than pipes take the output: nothing reads while the program runs, and a full pipe
  // would make it block until the timeout.
  launch.output = outFile;
  launch.error = errFile;
  launch.newSession = true;
  const pid_t pid = launchProcess(launch);

  ProgramResult result;
  if (pid < 0) {
    result.exitCode = 127;  // as a shell reports a program it cannot start
    return result;
  }
  int status = 0;
  // The steady clock keeps the timeout right when the system time is changed during a run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // A signal's number is added to 128, as shells do: a program ended by SIGSEGV (11) gives
      // 139.
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends soon, and it reaps the child. What
      // the program wrote before the timeout is still collected below.
      waitpid(pid, &status, 0);
      result.exitCode = -2;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.out = slurp(outFile);
  result.err = slurp(errFile);
  // Looked up in the merged variables, because the test may have named another file or switched
  // the dump off with an empty value.
  const auto screenIt = vars.find("KOR_SCREEN");
  if (screenIt != vars.end() && !screenIt->second.empty()) {
    result.screen = slurp(screenIt->second);
    result.attributes = slurp(screenIt->second + ".attr");
  }
  return result;
}

std::string blasterEnvText(unsigned base, unsigned mixer, double dspVersion, int dma8, int dma16) {
  // Entries hold no line ends. Where two literals stand without a comma between them they join
  // into one line of the file, so a comma added there would split it.
  static const char* const comments[] = {
      "# This file was created by KORSET",
      "# This information is encoded from the blaster environment variable",
      "# (or evaluated automatically) and checked by KORSET",
      "# In general the BLASTER environment variable is set by the DOS-command:",
      "#",
      "# SET BLASTER=A220 D1 H5 I5 M220 P330 T6",
      "#",
      "# with: A - base adress (hex) , e.g. 220  -> essential input",
      "#       D - low  DMA  (8bit)  , e.g. 1    -> essential input for  8-bit sampling",
      "#       H - high DMA (16bit)  , e.g. 5    -> essential input for 16-bit sampling",
      "#       I - interrupt-vector  , e.g. 5    -> not used by KORVAN",
      "#       M - mixer adress (hex), e.g. 220  -> essential; if not given assumed to be equal to "
      "A",
      "#       P - MIDI adress (hex) , e.g. 300  -> not used by KORVAN",
      "#       T - soundcard type    , e.g. 6    -> optional (inconsistency check with "
      "DSP_version)",
      "#",
      "# General info about soundcards",
      "#",
      "# Soundcard Type Baseadress    DMA-channel  DSP-version  Type    Mixer   Fmax   ",
      "#                2x0h         8-bit  16-bit                              (rec)  ",
      "# SB 1.5      1  1,2,3,4,5,6  1      none   1.xx-2.00    mono    none    6.5 kHz",
      "# SB for MCV  2  1,2,3,4,5,6  1      none   1.xx-2.00    mono    none    6.5 kHz",
      "# SB 2.0      3  2,4          1      none   2.01-2.xx    mono    CT1335  7.5 kHz",
      "# SB 2.0 CD   4  5,6          1      none   2.01-2.xx    mono    CT1335  7.5 kHz",
      "# SB Pro      5  2,4          0,1,3  none   3.xx         stereo  CT1345   22 kHz",
      "# SB 16       6  2,4,6,8      0,1,3  5,6,7  4.xx         stereo  CT1375   22 kHz",
      "#",
      "# PLEASE DO NOT CHANGE THE EXPRESSIONS BELOW MANUALLY (the system might crash!)",
      "# (all lines starting with a '#' are regarded as comment lines!)",
      "# EXCEPTION:",
      "# By modifying the DSP-version the soundcard and mixer type can be adjusted",
      "# (this may resolve some mixer incompatibilities):",
      "#"};
  std::string text;
  for (const char* line : comments) text += std::string(line) + "\r\n";
  char values[256];
  // Addresses are printed in hexadecimal without a prefix and the version with two decimals: 0x220
  // becomes "220" and 4.5 becomes "4.50". The DMA channels are decimal.
  std::snprintf(values, sizeof values,
                "Baseadress  (hex) : %x\r\nMixeradress (hex) : %x\r\nDSP-version       : %4.2f\r\n"
                "Low-DMA   ( 8bit) : %d\r\nHigh-DMA  (16bit) : %d\r\n",
                base, mixer, dspVersion, dma8, dma16);
  return text + values;
}
