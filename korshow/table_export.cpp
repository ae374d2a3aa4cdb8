#include "korshow/table_export.h"

#include <cstdio>

#include "korshow/band_union.h"
#include "korshow/show_view.h"
#include "korshow/shown_files.h"

namespace {

std::string twoDecimals(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", number);
  return text;
}

std::string bandLine(int b) {
  std::string line = twoDecimals(unionBands[b].frequency);
  for (std::size_t f = 0; f < shownFiles.size(); ++f) {
    double value = 0.0;
    line += "\t";
    if (viewValue(static_cast<int>(f), b, value)) line += twoDecimals(value);
  }
  return line;
}

}  // namespace

std::string tableText() {
  std::string text = "Frequency [Hz]";
  for (const ShownFile& file : shownFiles) text += "\t" + file.name;
  text += "\r\n" + viewDescription() + "\r\n";
  for (std::size_t b = 0; b < unionBands.size(); ++b)
    text += bandLine(static_cast<int>(b)) + "\r\n";
  return text;
}
