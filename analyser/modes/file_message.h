#pragma once
// The messages of the data files on the command line: cleared, written,
// then a wait for RETURN (without the level meter).

void showFileMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
