#pragma once
// The messages of the data files on the command line, with the file's name
// formatted into them.

// Clears the command line and writes the message.
void showFileText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same, then a wait for RETURN (without the level meter).
void showFileMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
