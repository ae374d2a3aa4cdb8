#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

termios savedMode;
// Shared between normal code and the signal handlers, hence volatile sig_atomic_t.
volatile sig_atomic_t rawModeOn = 0;
bool handlersInstalled = false;

// Normal attributes and a visible cursor; written when the program is cut
// off so the shell does not inherit reverse video.
constexpr char resetOutput[] = "\x1b[0m\x1b[?25h";

void setRawMode() {
  termios raw = savedMode;
  // Ctrl-C still ends the program (ISIG stays on); RETURN arrives as 13.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  // With VMIN and VTIME both 0, read returns at once with whatever is there; the waiting is left
  // to poll.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) rawModeOn = 1;
}

void restoreMode() {
  if (rawModeOn) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
    rawModeOn = 0;
  }
}

void onStop(int) {
  const int wasRaw = rawModeOn;
  restoreMode();
  ::signal(SIGTSTP, SIG_DFL);
  // The handler runs with SIGTSTP blocked: raised so, it would wait for the
  // handler's end and find it installed again, and run it over and over.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Continued: back to raw mode and to catching the next stop.
  ::signal(SIGTSTP, onStop);
  if (wasRaw) setRawMode();
}

void installHandlers() {
  if (handlersInstalled) return;
  handlersInstalled = true;
  signal(SIGTSTP, onStop);
  std::atexit(restoreMode);
}

}  // namespace

bool terminalIsOutput() {
  return isatty(STDOUT_FILENO) == 1;
}
bool terminalIsInput() {
  return isatty(STDIN_FILENO) == 1;
}

bool terminalIsError() {
  return isatty(STDERR_FILENO) == 1;
}

void terminalWrite(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    // Interrupted before any byte went out: try again. A short write is no failure either; the
    // loop goes on with the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void terminalEnterRawMode() {
  static bool modeSaved = false;
  if (!modeSaved) {
    // On failure modeSaved stays false, so a later call tries again.
    if (!terminalIsInput() || tcgetattr(STDIN_FILENO, &savedMode) != 0) return;
    modeSaved = true;
    installHandlers();
  }
  if (!rawModeOn) setRawMode();
}

void terminalRestore() {
  restoreMode();
}

void terminalRestoreAfterSignal() {
  restoreMode();
  if (isatty(STDOUT_FILENO)) {
    [[maybe_unused]] ssize_t ignored = write(STDOUT_FILENO, resetOutput, sizeof resetOutput - 1);
  }
}

// A timeout, a poll error and the end of input all return 0; the caller cannot tell them apart.
// One call takes at most 64 bytes and leaves the rest for the next.
int terminalReadBytes(std::string& input, int timeoutMs) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, timeoutMs) <= 0 || !(in.revents & POLLIN)) return 0;
  char buffer[64];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n <= 0) return 0;
  input.append(buffer, static_cast<std::size_t>(n));
  return static_cast<int>(n);
}
