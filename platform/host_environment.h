#pragma once
// The host's environment variables.
#include <string>

// Environment variable or empty.
std::string hostEnvironment(const char* name);
