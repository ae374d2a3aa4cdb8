/*
 * Formats a message into a fixed buffer and puts it on the command line; both variadic functions
 * hand their arguments to one shared helper, and one of them then waits for RETURN.
 */
#include "analyser/modes/file_message.h"

#include <cstdarg>
#include <cstdio>

#include "analyser/key_dialogue.h"
#include "analyser/text_fields.h"

namespace {

// Room for a message with a file name on the command line.
constexpr std::size_t messageSize = 140;

void showFormatted(const char* format, va_list arguments) {
  char message[messageSize];
  // Cuts a longer text to 139 characters plus the terminator.
  std::vsnprintf(message, sizeof message, format, arguments);
  showCommandLine(message);
}

}  // namespace

void showFileText(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  showFormatted(format, arguments);
  va_end(arguments);
}

void showFileMessage(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  showFormatted(format, arguments);
  va_end(arguments);
  waitForReturn();
}
