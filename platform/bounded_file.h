#pragma once
// Reading the suite's own files with a bound: only regular files, and only
// up to a size far above any honest file, so that a link to a device, a FIFO
// or an endless file is turned away instead of read for ever.
#include <cstddef>
#include <cstdio>
#include <string>

// Larger than any settings, spectrum, calibration or list file can be.
constexpr std::size_t boundedFileLimit = 1 << 20;

enum class BoundedRead { read, cannotOpen, notRegular, tooLarge };

// The whole of path in text when it is a regular file of at most limit
// bytes; otherwise why not, and text empty. Opening never waits (a FIFO
// without a writer is refused at once).
BoundedRead readBoundedFile(const std::string& path, std::size_t limit, std::string& text);

// The file's bytes read as by readBoundedFile and opened for reading from
// memory; nullptr whenever readBoundedFile would not return read. Close it
// with std::fclose.
std::FILE* openBoundedFile(const char* path, std::size_t limit = boundedFileLimit);

// True when path can be opened for reading; the test never waits (a FIFO
// without a writer counts as there).
bool fileOpensForReading(const char* path);
