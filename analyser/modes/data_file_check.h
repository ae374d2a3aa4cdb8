#pragma once
// The small file check in front of every data file the analyser reads or
// writes: a missing file is reported, an existing one is not overwritten
// without asking.
#include <cstdint>
#include <cstdio>

#include "analyser/key_dialogue.h"

// The file that checkDataFileToRead left open; the caller reads it and
// closes it with closeDataFile().
extern std::FILE* currentDataFile;

// The file must exist: 1 with the file open as currentDataFile, or 0 after
// "File %s not found! Continue with <RETURN>" and a wait for RETURN.
std::int16_t checkDataFileToRead(const char* path);
// The file is about to be written: 0 when it does not exist or the user
// agreed to overwrite it, 1 when the user declined; the question is a menu
// of the caller's.
std::int16_t checkDataFileToWrite(const char* path, const MenuKeyActions& actions);
void closeDataFile();
