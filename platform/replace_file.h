#pragma once
// Writing a whole file so that a failure never leaves half of it: the bytes
// go beside the old file and are renamed over it.
#include <string>

// Writes content to path + ".tmp" and renames that over path; false (the
// old file, if any, as it was) when it could not be written.
bool replaceFile(const std::string& path, const std::string& content);
