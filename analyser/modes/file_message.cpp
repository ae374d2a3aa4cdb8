#include "analyser/modes/file_message.h"

#include <cstdarg>
#include <cstdio>

#include "analyser/shell/key_dialogue.h"
#include "analyser/shell/text_fields.h"

namespace {
// Room for a message with a file name on the command line.
constexpr std::size_t messageSize = 140;
}  // namespace

void showFileMessage(const char* format, ...) {
  char message[messageSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  showCommandLine(message);
  waitForReturn(0);
}
