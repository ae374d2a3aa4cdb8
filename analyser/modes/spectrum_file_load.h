#pragma once
// Loading one data file by its base name, as the File menu and the first
// build of the main screen do.
#include <cstddef>
#include <cstdint>

// What loadSpectrumFile returns when the file is not there.
constexpr std::int16_t spectrumFileMissing = -1;

// Opens name + ".OCT" (a missing file is reported), reads it as a compare
// file (kind 1) or a reference file (kind 2) and closes it. The reader's
// status (0 accepted), or spectrumFileMissing; only 0 changes anything.
std::int16_t loadSpectrumFile(const char* name, std::int16_t kind);

// The path of a data file: name + ".OCT"; name is at most 8 characters, a
// longer one is cut.
constexpr std::size_t dataFilePathSize = 13;
void dataFilePath(const char* name, char (&path)[dataFilePathSize]);

// The compare and reference files the settings name, read again at the
// first draw of the main screen: a file that cannot be loaded drops its
// kind from fileType, and a refused one its name as well.
void reloadSpectrumFiles();
