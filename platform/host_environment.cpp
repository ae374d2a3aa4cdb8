/*
 * Looks a variable up, giving unset and empty the same result.
 */
#include "platform/host_environment.h"

#include <cstdlib>

std::string hostEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}
