#pragma once
// KORVAN's options into the setup record.

// Options from left to right; ? and h show the help and end the program.
void parseCommandLine(int argc, char** argv);
