#pragma once
// The host terminal under the console and the keyboard: whether there is
// one, raw mode for the keyboard (no echo, no line editing, keys as they
// come), restored at exit, on a stop (Ctrl-Z) and, through
// terminalRestoreAfterSignal, on the signals that end the program.
#include <string>

bool terminalIsOutput();  // stdout is a terminal
bool terminalIsInput();   // stdin is a terminal
bool terminalIsError();   // stderr is a terminal

// Writes bytes to stdout, all of them.
void terminalWrite(const std::string& bytes);

// Switches stdin to raw mode (again after a restore); nothing when stdin is no terminal.
void terminalEnterRawMode();
// Puts the terminal back as it was found (line mode, echo, attributes).
void terminalRestore();
// The same from a signal handler, with normal attributes and a visible
// cursor on a terminal output, so the shell does not inherit reverse video.
void terminalRestoreAfterSignal();

// Appends the bytes waiting on stdin to input; waits up to timeoutMs for the
// first one. Returns the number of bytes appended.
int terminalReadBytes(std::string& input, int timeoutMs);
