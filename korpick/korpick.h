#pragma once
// KORPICK: picks one to six spectrum files named in octlist and writes
// disp.bat to show them with KORSHOW.

// 0 after writing disp.bat; 1 when there was nothing to choose from or
// disp.bat could not be written.
int korpickMain(int argc, char** argv);
