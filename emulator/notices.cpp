/*
 * Prints a notice to standard error, then passes it to the single hook, if one is set.
 */
#include "emulator/notices.h"

#include <cstdio>

namespace {

void (*noticeHook)(const std::string&) = nullptr;

}  // namespace

void machineNotice(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (noticeHook != nullptr) noticeHook(text);
}

void setMachineNoticeHook(void (*hook)(const std::string& text)) {
  noticeHook = hook;
}
