#pragma once
// The level log KORVAN.LEV: each metered measurement appends its time
// history as DOS text with TAB-separated fields: a line naming the
// measurement, a header line, then one row per period, written the moment
// the period ends. Levels have two decimals, in the spectrum's unit; a level
// of nothing (no signal, no band powers, no smallest F level yet) reads as
// the spectrum's floor.
#include <string>
#include <vector>

#include "analyser/analysis/level_history.h"
#include "analyser/analysis/level_unit.h"
#include "platform/append_file.h"

constexpr const char* levelLogName = "KORVAN.LEV";

struct LevelLogSetup {
  std::string started;  // date and time of the start, "YYYY-MM-DD hh:mm:ss"
  unsigned sampleRate = 0, blockSize = 0;
  int bandsPerDecade = 0;
  LevelUnit unit;
  double floorPower = 0.0;  // band powers below read as this
};

// The local date and time now, as the naming line has it.
std::string levelLogTimeNow();

// The lines of the log, CR LF included.
std::string levelLogHead(const LevelLogSetup& setup, const LevelHistory& history,
                         const double* bandCentre);
std::string levelLogRow(const LevelLogSetup& setup, const LevelHistory& history,
                        const LevelPeriod& period);

class LevelLog {
 public:
  // Appends the naming and header lines to path; false when it cannot.
  bool open(const std::string& path, const LevelLogSetup& setup, const LevelHistory& history,
            const double* bandCentre);
  // Appends the rows of the periods completed so far and forgets them; false
  // once a row could not be written.
  bool writeCompleted(LevelHistory& history);
  bool failed() const { return failed_; }

 private:
  AppendFile file_;
  LevelLogSetup setup_;
  bool failed_ = false;
};
