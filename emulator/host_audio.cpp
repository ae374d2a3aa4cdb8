#include "emulator/host_audio.h"

#include <SDL.h>
#include <dlfcn.h>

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

}  // namespace

bool startHostAudio() {
  quietenSoundLibrary();
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void stopHostAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
