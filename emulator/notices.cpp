#include "emulator/notices.h"

#include <cstdio>

namespace {

void (*noticeHook)(const std::string&, NoticeHolds) = nullptr;
// A notice that holds, given while no hook listened: the next hook gets it.
std::string unheard;

}  // namespace

void machineNotice(const std::string& text, NoticeHolds holds) {
  std::fprintf(stderr, "%s\n", text.c_str());
  if (noticeHook != nullptr) noticeHook(text, holds);
  unheard = noticeHook == nullptr && holds == NoticeHolds::untilNext ? text : "";
}

void setMachineNoticeHook(void (*hook)(const std::string& text, NoticeHolds holds)) {
  noticeHook = hook;
  if (hook != nullptr && !unheard.empty()) hook(unheard, NoticeHolds::untilNext);
  if (hook != nullptr) unheard.clear();
}

void forgetMachineNotices() {
  unheard.clear();
}
