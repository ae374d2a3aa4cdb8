#pragma once
// Writing a whole file so that a failure never leaves half of it: the bytes
// go beside the old file and are renamed over it.
#include <cstdio>
#include <functional>
#include <string>

// Lets write() fill temporary, closes it and renames it over path; false (the
// old file, if any, as it was, and no temporary left) when write() returned
// false or the file could not be opened, closed or renamed. When path is a
// symbolic link, the temporary goes beside the file the link leads to and
// replaces that file; the link stays.
bool replaceFileThrough(const std::string& path, const std::string& temporary,
                        const std::function<bool(std::FILE*)>& write);

// Writes content to path + ".tmp" and renames that over path.
bool replaceFile(const std::string& path, const std::string& content);
