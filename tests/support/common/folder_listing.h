#pragma once
// What a folder holds, for tests that check that a writer left nothing
// behind: every name, or the beside-files (names ending in ".tmp").
#include <filesystem>
#include <string>
#include <vector>

// The names of the folder's entries, sorted.
std::vector<std::string> folderNames(const std::filesystem::path& folder);

// The names of the folder's entries that end in ".tmp", sorted.
std::vector<std::string> besideFilesIn(const std::filesystem::path& folder);
