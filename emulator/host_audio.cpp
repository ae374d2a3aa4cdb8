#include "emulator/host_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator/pulse_server_info_guard.h"
#include "emulator/sound_server_check.h"

namespace {

// The signature of the ALSA library's error handler.
extern "C" void ignoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

// SDL loads the ALSA library at run time; loading it here first gives the
// same instance, whose error handler is then ours. Without the library
// there is nothing to quieten.
void quietenSoundLibrary() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(ignoreSoundLibraryError);
}

std::vector<std::string> driverList(const std::string& text) {
  std::vector<std::string> drivers;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    if (comma > from) drivers.push_back(text.substr(from, comma - from));
    from = comma + 1;
  }
  return drivers;
}

// The drivers SDL tries by itself, in its order (those that only play into
// a file or nowhere are tried only when asked for).
std::string sdlsOwnDrivers() {
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (name != "disk" && name != "dummy") list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

// The drivers SDL is to try: those asked for (SDL_AUDIODRIVER) or else its
// own, but PulseAudio's only where the server has a default sink and a
// default source, without which SDL's PulseAudio driver falls over. False
// with SDL's error set when nothing is left to try.
bool chooseDrivers() {
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  std::vector<std::string> drivers =
      driverList(asked != nullptr && *asked != '\0' ? asked : sdlsOwnDrivers());
  // "pulse" is SDL's older name for the same driver.
  auto isPulse = [](const std::string& name) { return name == "pulseaudio" || name == "pulse"; };
  if (std::none_of(drivers.begin(), drivers.end(), isPulse) ||
      pulseServerState() != SoundServerState::lacksDevices)
    return true;
  std::string kept;
  for (const std::string& name : drivers)
    if (!isPulse(name)) kept += (kept.empty() ? "" : ",") + name;
  if (kept.empty()) {
    SDL_SetError("the PulseAudio server has no default sink or no default source");
    return false;
  }
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kept.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

}  // namespace

bool startHostAudio() {
  quietenSoundLibrary();
  guardPulseServerInfo();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    // Monitor sources are capture devices like any other: plain live
    // records one where it is the default, so the list names it too.
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_INCLUDE_MONITORS, "1", SDL_HINT_DEFAULT);
    if (!chooseDrivers()) return false;
  }
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void stopHostAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
