#pragma once
// KORSHOW: up to six spectrum files of the analyser shown over one axis.

// The usage of the command line and the keys: --help, and with no file
// named.
extern const char* const korshowUsageText;

// The body of the program: 0 after ESC or 'e', 1 when no named file can be
// shown.
int korshowMain(int argc, char** argv);
