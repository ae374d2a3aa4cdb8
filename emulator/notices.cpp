#include "emulator/notices.h"

#include <cstdio>

namespace {

void (*noticeHook)(const std::string&, NoticeHolds) = nullptr;

}  // namespace

void machineNotice(const std::string& text, NoticeHolds holds) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (noticeHook != nullptr) noticeHook(text, holds);
}

void setMachineNoticeHook(void (*hook)(const std::string& text, NoticeHolds holds)) {
  noticeHook = hook;
}
