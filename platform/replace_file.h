#pragma once
// Writing a whole file so that a failure never leaves half of it: the bytes
// go into a beside-file of their own in the target's folder (created
// exclusively, so two writers never share one) and are renamed over the old
// file. An output that is no regular file (a device, a FIFO) is written in
// place instead, as a shell redirection would, and never renamed over.
#include <cstdio>
#include <functional>
#include <string>

// Fills the open file; false when it could not.
using FileFiller = std::function<bool(std::FILE*)>;

// Lets fill() write the file, closes it and renames it over path; false
// (the old file, if any, as it was, and no beside-file left) when fill()
// returned false or the file could not be opened, written, closed or
// renamed. When path is a symbolic link, the chain is followed as the
// system follows it and the file at its end is replaced; the links stay.
// A folder is refused. beforeRename, when given, is called with the
// beside-file's name once it is complete, just before the rename.
bool replaceFileThrough(const std::string& path, const FileFiller& fill,
                        const std::function<void(const std::string&)>& beforeRename = {});

// Writes content to path as replaceFileThrough does.
bool replaceFile(const std::string& path, const std::string& content);

// True when path leads to an output that is written in place (a device or
// a FIFO, directly or through links), beside which nothing is created.
bool writtenInPlace(const std::string& path);
