#include "emulator/pulse_server_info_guard.h"

#include <dlfcn.h>

#include "emulator/pulse_interface.h"

namespace {

using ServerInfoCall = PaOperation* (*)(PaContext*, PaServerInfoCallback, void*);
using StateCallbackCall = void (*)(PaOperation*, PaOperationCallback, void*);
using StateCall = int (*)(PaOperation*);

// The library's own functions, after this program's definition; each
// nullptr while the library is not loaded.
struct PulseCalls {
  ServerInfoCall serverInfo =
      reinterpret_cast<ServerInfoCall>(dlsym(RTLD_NEXT, "pa_context_get_server_info"));
  StateCallbackCall setStateCallback =
      reinterpret_cast<StateCallbackCall>(dlsym(RTLD_NEXT, "pa_operation_set_state_callback"));
  StateCall state = reinterpret_cast<StateCall>(dlsym(RTLD_NEXT, "pa_operation_get_state"));
};

// Found once where the library came with the program; a library loaded
// later (by a plugin linked to it) is looked for at each call.
PulseCalls pulseCalls() {
  static const PulseCalls first;
  return first.serverInfo != nullptr ? first : PulseCalls{};
}

// The caller's callback, kept until its operation has ended.
struct Forward {
  PaServerInfoCallback callback;
  void* userdata;
};

void forwardServerInfo(PaContext* context, const PaServerInfo* info, void* userdata) {
  if (info == nullptr) return;
  PaServerInfo told = *info;
  if (told.defaultSinkName == nullptr) told.defaultSinkName = "";
  if (told.defaultSourceName == nullptr) told.defaultSourceName = "";
  const auto& forward = *static_cast<Forward*>(userdata);
  forward.callback(context, &told, forward.userdata);
}

// An operation ends done (its answer given or failed) or cancelled (its
// context gone): either way its callback is no longer called.
void endForward(PaOperation* operation, void* userdata) {
  if (pulseCalls().state(operation) != paOperationRunning) delete static_cast<Forward*>(userdata);
}

}  // namespace

// The library's function of this name, as every library linked to it (SDL's
// PulseAudio driver among them) reaches it.
extern "C" PaOperation* pa_context_get_server_info(PaContext* context,
                                                   PaServerInfoCallback callback, void* userdata) {
  const PulseCalls pulse = pulseCalls();
  if (pulse.serverInfo == nullptr) return nullptr;
  if (callback == nullptr || pulse.setStateCallback == nullptr || pulse.state == nullptr)
    return pulse.serverInfo(context, callback, userdata);
  auto* forward = new Forward{callback, userdata};
  PaOperation* operation = pulse.serverInfo(context, forwardServerInfo, forward);
  if (operation == nullptr) {
    delete forward;
    return nullptr;
  }
  pulse.setStateCallback(operation, endForward, forward);
  return operation;
}

void guardPulseServerInfo() {
  pulseCalls();
}
