#pragma once
// The beside-files being written at this moment, so that a signal that ends
// the program can remove them: the names sit in static memory and the
// removal calls only unlink, as a signal handler may.
#include <string>

// Creates path exclusively (it must not exist) for writing and keeps its name
// for removePendingFiles; -1 (errno set) when it cannot be created or no
// place is left to keep its name.
int createPendingFile(const std::string& path);

// Renames the pending file at path to `to`; once renamed it is no longer
// pending. Returns what rename returned.
int renamePendingFile(const std::string& path, const std::string& to);
// Removes the pending file at path; it is no longer pending.
void removePendingFile(const std::string& path);

// Removes every pending file; safe inside a signal handler.
void removePendingFiles();
