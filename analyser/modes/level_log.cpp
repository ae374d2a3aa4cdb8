/*
 * Formats level periods as text lines and appends them to a file. Opening the log writes the head
 * and keeps a copy of the setup, from which the later rows are built. Each write turns the
 * completed periods of the history into rows and then empties its list. Head and rows walk the
 * history's band range separately, so the columns agree only while that range stays as it was at
 * opening.
 */
#include "analyser/modes/level_log.h"

#include <cmath>
#include <ctime>

#include "analyser/modes/data_file_line.h"
#include "analyser/modes/spectrum_file_writer.h"

std::string levelLogTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string levelLogHead(const LevelLogSetup& setup, const LevelHistory& history,
                         const double* bandCentre) {
  std::string text;
  // A decade holds about 10/3 octaves, so 10 bands per decade give 30 / 10 = 3 and the field reads
  // 1/3. The integer division drops a remainder.
  appendDataFileLine(text,
                     "KORVAN level log\tStart\t%s\tSample frequency [Hz]\t%u\tBlock size\t%u\t"
                     "Octave resolution\t1/%d\tUnit\t%s",
                     setup.started.c_str(), setup.sampleRate, setup.blockSize,
                     setup.bandsPerDecade * 3 / 10, setup.unit.name.c_str());
  std::string header = "Time[s]\tLAeq\tLCeq\tLZeq\tLAFmax\tLAFmin\tLASmax\tLCpeak";
  char column[48];
  for (int b = history.firstBand(); b < history.bandCount(); ++b) {
    std::snprintf(column, sizeof column, "\tLeq %.*f Hz", frequencyDecimals(bandCentre[b]),
                  bandCentre[b]);
    header += column;
  }
  appendDataFileLine(text, "%s", header.c_str());
  return text;
}

std::string levelLogRow(const LevelLogSetup& setup, const LevelHistory& history,
                        const LevelPeriod& period) {
  const LevelFigures& l = period.levels;
  auto value = [&setup](double power) { return levelInUnit(power, setup.unit, setup.floorPower); };
  std::string row;
  char field[48];
  std::snprintf(field, sizeof field, "%.2f", period.endSeconds);
  row += field;
  // The order must match the column names in levelLogHead. Without a minimum, 0 stands in for
  // afMin, so the row does not depend on what that field holds then.
  const double values[] = {value(powerOfMeanSquare(l.aEquivalent())),
                           value(powerOfMeanSquare(l.cEquivalent())),
                           value(powerOfMeanSquare(l.zEquivalent())),
                           value(powerOfMeanSquare(l.afMax)),
                           value(l.hasMinimum() ? powerOfMeanSquare(l.afMin) : 0.0),
                           value(powerOfMeanSquare(l.asMax)),
                           value(powerOfPeak(l.cPeak))};
  for (double v : values) {
    std::snprintf(field, sizeof field, "\t%.2f", v);
    row += field;
  }
  for (int b = history.firstBand(); b < history.bandCount(); ++b) {
    std::snprintf(field, sizeof field, "\t%.2f", value(period.bandPower(b)));
    row += field;
  }
  std::string text;
  appendDataFileLine(text, "%s", row.c_str());
  return text;
}

bool LevelLog::open(const std::string& path, const LevelLogSetup& setup,
                    const LevelHistory& history, const double* bandCentre) {
  setup_ = setup;
  // The head is appended only if the file opened; either failure sets failed_, which then holds
  // until the next open.
  failed_ = !file_.open(path) || !file_.append(levelLogHead(setup, history, bandCentre));
  if (failed_) file_.close();
  return !failed_;
}

bool LevelLog::writeCompleted(LevelHistory& history) {
  for (const LevelPeriod& period : history.completed()) {
    if (failed_) break;
    if (!file_.append(levelLogRow(setup_, history, period))) {
      failed_ = true;
      file_.close();
    }
  }
  // Cleared after a failure too, so that periods do not pile up while the measurement runs on; the
  // rows not written are lost.
  history.clearCompleted();
  return !failed_;
}
