/*
 * Asks a PulseAudio server, through entry points looked up at run time, whether it names both a
 * default sink and a default source. pulseServerState opens its own main loop and context, turns
 * the loop until the context settles, then sends one query whose callback fills an Answer on the
 * stack. That Answer picks the returned state; a failure or a missing reply on the way leaves it
 * at none. One deadline covers connecting and asking together.
 */
#include "emulator/sound_server_check.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "emulator/pulse_interface.h"

namespace {

// PA_CONTEXT_NOAUTOSPAWN: the connection attempt must not start a server by itself.
constexpr int contextNoAutospawn = 1;
constexpr int contextReady = 4;
constexpr int contextFailed = 5;
constexpr auto answerTime = std::chrono::seconds(2);

// Kept loaded once loaded: SDL loads the same library.
struct PulseLibrary {
  // A null handle means the library could not be loaded. It has to be tested before get is used,
  // because on Linux dlsym with a null handle searches the program's global symbols instead.
  void* handle = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
  template <typename F>
  F get(const char* name) const {
    return reinterpret_cast<F>(dlsym(handle, name));
  }
};

struct Answer {
  bool given = false;
  bool complete = false;
};

// Runs from inside mainloopIterate; a null info still counts as an answer, only not as a complete
// one.
void takeServerInfo(PaContext*, const PaServerInfo* info, void* userdata) {
  auto& answer = *static_cast<Answer*>(userdata);
  answer.given = true;
  answer.complete =
      info != nullptr && info->defaultSinkName != nullptr && info->defaultSourceName != nullptr;
}

}  // namespace

SoundServerState pulseServerState() {
  const PulseLibrary pulse;
  if (pulse.handle == nullptr) return SoundServerState::none;
  const auto mainloopNew = pulse.get<void* (*)()>("pa_mainloop_new");
  const auto mainloopApi = pulse.get<void* (*)(void*)>("pa_mainloop_get_api");
  const auto mainloopIterate = pulse.get<int (*)(void*, int, int*)>("pa_mainloop_iterate");
  const auto mainloopFree = pulse.get<void (*)(void*)>("pa_mainloop_free");
  const auto contextNew = pulse.get<void* (*)(void*, const char*)>("pa_context_new");
  const auto contextConnect =
      pulse.get<int (*)(void*, const char*, int, const void*)>("pa_context_connect");
  const auto contextState = pulse.get<int (*)(void*)>("pa_context_get_state");
  const auto serverInfo =
      pulse.get<void* (*)(void*, PaServerInfoCallback, void*)>("pa_context_get_server_info");
  const auto contextDisconnect = pulse.get<void (*)(void*)>("pa_context_disconnect");
  const auto contextUnref = pulse.get<void (*)(void*)>("pa_context_unref");
  const auto operationState = pulse.get<int (*)(void*)>("pa_operation_get_state");
  const auto operationUnref = pulse.get<void (*)(void*)>("pa_operation_unref");
  if (!mainloopNew || !mainloopApi || !mainloopIterate || !mainloopFree || !contextNew ||
      !contextConnect || !contextState || !serverInfo || !contextDisconnect || !contextUnref ||
      !operationState || !operationUnref)
    return SoundServerState::none;

  void* loop = mainloopNew();
  if (loop == nullptr) return SoundServerState::none;
  void* context = contextNew(mainloopApi(loop), "KORVAN");
  SoundServerState state = SoundServerState::none;
  const auto deadline = std::chrono::steady_clock::now() + answerTime;
  // Turns the loop without blocking until done() or the deadline.
  auto turnUntil = [&](auto done) {
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // Zero means nothing was dispatched in this turn, so a sleep of 1 ms keeps the wait from
      // using a full core.
      if (mainloopIterate(loop, 0, nullptr) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  if (context != nullptr && contextConnect(context, nullptr, contextNoAutospawn, nullptr) >= 0 &&
      turnUntil([&] {
        const int s = contextState(context);
        // Failed and the terminated state above it end the wait too, which is why ready is tested
        // again afterwards.
        return s == contextReady || s >= contextFailed;
      }) &&
      contextState(context) == contextReady) {
    Answer answer;
    if (void* operation = serverInfo(context, takeServerInfo, &answer)) {
      turnUntil([&] { return operationState(operation) != paOperationRunning; });
      operationUnref(operation);
    }
    if (answer.given)
      state = answer.complete ? SoundServerState::complete : SoundServerState::lacksDevices;
  }
  // The context works through the loop's API table, so it has to go before the loop is freed.
  if (context != nullptr) {
    contextDisconnect(context);
    contextUnref(context);
  }
  mainloopFree(loop);
  return state;
}
