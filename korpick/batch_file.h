#pragma once
// disp.bat: one line that starts KORSHOW with the marked data sets.

// Writes disp.bat (beside the old one, then renamed over it); 0 when it was
// written, 1 when it could not be (the old one, if any, stays).
int writeBatchFile();
