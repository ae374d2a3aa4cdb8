#include "korpick/korpick.h"

#include "korpick/batch_file.h"
#include "korpick/data_set_list.h"
#include "korpick/data_set_selection.h"
#include "korpick/selection_screen.h"
#include "platform/console.h"

namespace {

constexpr const char* noBatchFileMessage = "Kann Datei DISP.BAT nicht anlegen.\n";

}  // namespace

int korpickMain(int, char**) {
  consoleClear();
  // The message stays on the screen when there is nothing to choose.
  if (loadDataSetList() != 0) return 1;
  drawSelectionScreen();
  selectDataSets();
  const int written = writeBatchFile();
  consoleClear();
  if (written != 0) {
    consoleWrite(noBatchFileMessage);
    return 1;
  }
  return 0;
}
