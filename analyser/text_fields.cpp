/*
 * Writes text at screen positions: showField erases the field before drawing, while printAt
 * formats and draws without clearing, in whatever colour and justification are current.
 */
#include "analyser/text_fields.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "analyser/screen_layout.h"
#include "platform/graphics.h"

namespace {
constexpr int commandLineRow = 479;
constexpr int printBufferSize = 140;
}  // namespace

void showField(int x, int y, int width, const char* text) {
  bool onCommandLine = y == commandLineRow;
  int background = onCommandLine ? plotColor : panelColor;
  int foreground = onCommandLine ? accentColor : labelColor;
  // Three thick lines clear rows y - 9 .. y - 1; the caller's line style is kept.
  std::uint16_t pattern = linePattern();
  int thickness = lineThickness();
  setDrawColor(background);
  setLineStyle(solidPattern, thickLine);
  // Eight pixels a character: the command line's 69 characters from x = 80 clear to x = 632.
  for (int row : {y - 2, y - 5, y - 8}) drawLine(x, row, x + 8 * width, row);
  setLineStyle(pattern, thickness);
  // Unlike the line style, colour and justification stay changed after the return.
  setDrawColor(foreground);
  setTextJustify(leftText, bottomText);
  drawText(x, y, text);
}

int printAt(int x, int y, const char* format, ...) {
  if (drawingWithoutPixels()) return 0;  // a drawing put off, run for its settings
  char buffer[printBufferSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  drawText(x, y, buffer);
  // Counts the text as drawn, cut to 139 characters; vsnprintf's own result would be the uncut
  // length.
  return static_cast<int>(std::strlen(buffer));
}
