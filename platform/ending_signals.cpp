#include "platform/ending_signals.h"

#include <signal.h>

#include "platform/pending_files.h"
#include "platform/terminal.h"

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int endingNothing[] = {SIGXFSZ, SIGPIPE};

// Only what a signal handler may do: unlink, tcsetattr, write, then the
// default action of the signal, which is delivered once the handler returns.
void onEndingSignal(int signal) {
  removePendingFiles();
  terminalRestoreAfterSignal();
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

sigset_t endingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : endingSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

void catchEndingSignals() {
  struct sigaction ending = {};
  ending.sa_handler = onEndingSignal;
  // The other ending signals wait until the first one has cleaned up.
  ending.sa_mask = endingSignalSet();
  for (int s : endingSignals) {
    // A signal ignored from the start (nohup, a background job) stays ignored.
    struct sigaction before = {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(s, &ending, nullptr);
  }
  // A write that the file-size limit refuses, or one to a reader that went
  // away (korset | head), fails; the writer says so or drops it, and the
  // program still writes the files the user asked for.
  struct sigaction ignored = {};
  ignored.sa_handler = SIG_IGN;
  for (int s : endingNothing) sigaction(s, &ignored, nullptr);
}
