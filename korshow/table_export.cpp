/*
 * Builds the whole table as one string, a row per band and a column per file, with the values
 * taken from the view so that weighting, difference and sound pressure apply here too.
 */
#include "korshow/table_export.h"

#include <cstdio>

#include "korshow/show.h"
#include "korshow/show_view.h"
#include "korshow/view_words.h"

namespace {

std::string twoDecimals(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", number);
  return text;
}

std::string bandLine(const Show& show, int b) {
  std::string line = twoDecimals(show.bands[b].frequency);
  for (std::size_t f = 0; f < show.files.size(); ++f) {
    double value = 0.0;
    // The tab goes in before the value is known, so a file without this band leaves an empty cell
    // and later columns stay in place.
    line += "\t";
    if (viewValue(show, static_cast<int>(f), b, value)) line += twoDecimals(value);
  }
  return line;
}

}  // namespace

std::string tableText(const Show& show) {
  std::string text = "Frequency [Hz]";
  for (const ShownFile& file : show.files) text += "\t" + file.name;
  text += "\r\n" + viewDescription(show) + "\r\n";
  for (std::size_t b = 0; b < show.bands.size(); ++b)
    text += bandLine(show, static_cast<int>(b)) + "\r\n";
  return text;
}
