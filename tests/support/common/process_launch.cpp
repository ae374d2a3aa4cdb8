/*
 * Turns a launch description into a child process. The word lists become null-terminated pointer
 * arrays, the streams and signal state are queued as spawn actions and attributes, and
 * launchProcess hands them all to posix_spawn. The child carries out the file actions in the order
 * they were added, so their order here matters. The caller has to reap the returned process id.
 */
#include "tests/support/common/process_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <cstring>

extern char** environ;

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // Only the first '=' separates: "A=b=c" is the variable A with the value "b=c".
    const char* equals = std::strchr(*entry, '=');
    if (equals == nullptr) continue;
    variables[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
  }
  for (const auto& [name, value] : changes) {
    if (value.empty())
      variables.erase(name);
    else
      variables[name] = value;
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

namespace {

// The pointers borrow the strings' storage, so words must outlive the result and stay unchanged
// until the spawn is done.
std::vector<char*> pointersTo(const std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Standard input, output and error, the passed descriptor as 3, and nothing
// else of the test process.
int addStreams(posix_spawn_file_actions_t& actions, const ProcessLaunch& launch) {
  const int written = O_WRONLY | O_CREAT | (launch.appendOutput ? O_APPEND : O_TRUNC);
  int failed = 0;
  // Queued first, so relative stream paths below are opened from the new folder.
  if (!launch.folder.empty())
    failed |= posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());
  if (launch.inputIsTerminal) {
    // On Linux a session leader without a terminal gains the one it opens as its controlling
    // terminal, so this relies on newSession being set too.
    failed |= posix_spawn_file_actions_addopen(&actions, 0, launch.input.c_str(), O_RDWR, 0);
    failed |= posix_spawn_file_actions_adddup2(&actions, 0, 1);
    failed |= posix_spawn_file_actions_adddup2(&actions, 0, 2);
  } else {
    failed |= posix_spawn_file_actions_addopen(&actions, 0, launch.input.c_str(), O_RDONLY, 0);
    failed |= posix_spawn_file_actions_addopen(&actions, 1, launch.output.c_str(), written, 0644);
    // Duplicating descriptor 1 shares its file offset, so output and errors follow each other
    // instead of overwriting one another.
    if (launch.error.empty())
      failed |= posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
      failed |= posix_spawn_file_actions_addopen(&actions, 2, launch.error.c_str(), written, 0644);
  }
  int firstClosed = 3;
  if (launch.passedDescriptor >= 0) {
    failed |= posix_spawn_file_actions_adddup2(&actions, launch.passedDescriptor, 3);
    firstClosed = 4;
  }
  // Comes last, because it also closes the original of the passed descriptor, which must have been
  // copied to 3 by then.
  failed |= posix_spawn_file_actions_addclosefrom_np(&actions, firstClosed);
  return failed;
}

// Default signal handling and no signal blocked, whatever the test process
// has set up.
int addSignalState(posix_spawnattr_t& attributes, bool newSession) {
  // Ignored signals and the blocked mask survive an exec. Without this a program started under a
  // FileSizeLimit would inherit the ignored SIGXFSZ.
  sigset_t none, every;
  sigemptyset(&none);
  sigfillset(&every);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (newSession) flags |= POSIX_SPAWN_SETSID;
  return posix_spawnattr_setflags(&attributes, flags) |
         posix_spawnattr_setsigmask(&attributes, &none) |
         posix_spawnattr_setsigdefault(&attributes, &every);
}

}  // namespace

pid_t launchProcess(const ProcessLaunch& launch) {
  if (launch.command.empty()) return -1;
  const std::vector<char*> argv = pointersTo(launch.command);
  const std::vector<char*> envp = pointersTo(launch.environment);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  pid_t pid = -1;
  const bool ready =
      addStreams(actions, launch) == 0 && addSignalState(attributes, launch.newSession) == 0;
  // A bare name is searched on the test process's own PATH, not on the one in launch.environment.
  const bool onPath = launch.command[0].find('/') == std::string::npos;
  // The spawn calls return an error number rather than setting -1, so only 0 means that pid is
  // valid.
  const int started =
      !ready   ? -1
      : onPath ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data())
               : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? pid : -1;
}
