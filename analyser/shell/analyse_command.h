#pragma once
// korvan --analyse [DOS options] [--period SECONDS] [--sensitivity MV_PER_PA]
// FILE...: each sound file measured whole, one table line per file on
// standard output under a header line; a file that cannot be read is named
// on standard error and the others are still analysed (exit code 1). The
// DOS options -b, -o, -w and -f set the setup as for a measurement.

// True when the arguments ask for it (--analyse first).
bool asksForAnalysis(int argc, char** argv);
// The whole run; its exit code (0, 1 for a file that failed, 2 for bad
// arguments).
int analyseMain(int argc, char** argv);
