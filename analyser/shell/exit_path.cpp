#include "analyser/shell/exit_path.h"

#include "analyser/shell/settings_file.h"
#include "platform/graphics.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/test_tone.h"

void runExitPath(const MenuKeyActions& actions) {
  // The offer to save the settings comes first, while graphics are on.
  offerSaveSettings(actions);
  closeGraphicsMode();
  freeSampleBuffers();
  // Silence the FM chip whether or not a tone was started.
  setTestTone(-1, 0, 0);
}
