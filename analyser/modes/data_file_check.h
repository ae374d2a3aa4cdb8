#pragma once
// The small file check in front of every data file the analyser reads or
// writes: a missing file is reported, an existing one is not overwritten
// without asking.
#include <cstdint>
#include <cstdio>

// The file that checkDataFile(path, 0) left open; the caller reads it and
// closes it with closeDataFile().
extern std::FILE* currentDataFile;

// mode 0 (the file must exist): 1 with the file open as currentDataFile, or
// 0 after "File %s not found! Continue with <RETURN>" and a wait for RETURN.
// mode 1 (the file is about to be written): 0 when it does not exist or the
// user agreed to overwrite it, 1 when the user declined.
std::int16_t checkDataFile(const char* path, std::int16_t mode);
void closeDataFile();
