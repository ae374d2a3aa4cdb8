#pragma once
// DOS file names are blind to case, Linux names are not. A name the user
// typed or listed is looked up as DOS would find it.
#include <string>

// The name to open for the DOS file name: the name itself when a file of
// that name exists; otherwise the one entry of its folder whose name
// matches it ignoring case; otherwise (none, or several) the name itself,
// so that opening it fails as it always did.
std::string dosFileName(const std::string& name);
