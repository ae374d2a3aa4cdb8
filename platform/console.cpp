#include "platform/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"
#include "platform/replace_file.h"
#include "platform/terminal.h"

namespace {

constexpr std::uint8_t normalAttribute = 0x07;
constexpr std::uint8_t reverseAttribute = 0x70;

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = normalAttribute;
};

// Where the console's writes go besides the captured screen: the terminal
// with escape sequences, stdout as plain text when it is a file or a pipe,
// or nowhere (tests).
enum class Echo { undecided, terminal, plain, none };

struct ConsoleState {
  Cell cells[consoleRows][consoleColumns];
  int column = 1, row = 1;
  std::uint8_t attribute = normalAttribute;
  Echo echo = Echo::undecided;
  // The terminal's cursor and attribute as last sent (0: unknown).
  int shownColumn = 0, shownRow = 0;
  int shownAttribute = -1;
  bool plainLineOpen = false;  // plain echo: text written since the last line end
  std::string pending;         // echo bytes not yet written
  std::uint32_t version = 0;
};

ConsoleState console;

void flushEcho() {
  if (!console.pending.empty()) terminalWrite(console.pending);
  console.pending.clear();
}

// Text mode colours in the order of the ANSI colour numbers.
constexpr int ansiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The leading 0 drops whatever was set before. Example: 0x1E has the bright bit, foreground 6 and
// background 1, which map to ANSI 3 and 4 and give "0;1;33;44". Bit 7 is ignored.
std::string attributeSequence(std::uint8_t attribute) {
  if (attribute == normalAttribute) return "\x1b[0m";
  if (attribute == reverseAttribute) return "\x1b[0;7m";
  char text[32];
  std::snprintf(text, sizeof text, "\x1b[0;%s3%d;4%dm", (attribute & 0x08) ? "1;" : "",
                ansiColour[attribute & 7], ansiColour[(attribute >> 4) & 7]);
  return text;
}

void showAttribute(std::uint8_t attribute) {
  if (console.shownAttribute == attribute) return;
  console.pending += attributeSequence(attribute);
  console.shownAttribute = attribute;
}

void showCursorAt(int column, int row) {
  if (console.shownColumn == column && console.shownRow == row) return;
  char text[24];
  std::snprintf(text, sizeof text, "\x1b[%d;%dH", row, column);
  console.pending += text;
  console.shownColumn = column;
  console.shownRow = row;
}

void echoCell(int column, int row) {
  const Cell& cell = console.cells[row - 1][column - 1];
  showCursorAt(column, row);
  showAttribute(cell.attribute);
  console.pending += cp437ToUtf8(cell.character);
  // Past column 80 terminals differ; position again before the next cell.
  console.shownColumn = column < consoleColumns ? column + 1 : 0;
}

// Scrolls rows 1 to 25 of the terminal (it may have more) and shows the new last row.
void scrollTerminal() {
  // The scroll region is set to rows 1 to 25 so that the line feed in row 25 moves only those
  // rows, then it is lifted again. Changing the region moves the terminal's cursor, so the
  // remembered position is dropped before cells are echoed.
  console.pending += "\x1b[1;25r\x1b[25;1H\n\x1b[r";
  console.shownColumn = 0;
  for (int column = 1; column <= consoleColumns; ++column) echoCell(column, consoleRows);
}

// Decides once, at the first call, where output goes; later calls return the stored choice. A mode
// of none set beforehand is kept, so the terminal is not asked at all.
Echo echoMode() {
  if (console.echo == Echo::undecided) {
    console.echo = terminalIsOutput() ? Echo::terminal : Echo::plain;
    // Start from a blank screen, as the captured one is before the first write.
    if (console.echo == Echo::terminal) {
      console.pending += "\x1b[0m\x1b[2J";
      console.shownAttribute = normalAttribute;
    }
  }
  return console.echo;
}

// Ends the line only when text stands on it, so repeated jumps or clears add no empty lines.
void endPlainLine() {
  if (console.plainLineOpen) console.pending += '\n';
  console.plainLineOpen = false;
}

void blankRow(int row) {
  for (Cell& cell : console.cells[row - 1]) cell = Cell{' ', console.attribute};
}

void nextRow() {
  console.column = 1;
  if (console.row < consoleRows) {
    ++console.row;
    return;
  }
  for (int row = 1; row < consoleRows; ++row) {
    for (int column = 0; column < consoleColumns; ++column) {
      console.cells[row - 1][column] = console.cells[row][column];
    }
  }
  // The new last row must be blank in the cells before scrollTerminal runs, because that echoes
  // the row from them.
  blankRow(consoleRows);
  if (echoMode() == Echo::terminal) scrollTerminal();
}

void putCharacter(std::uint8_t byte) {
  Cell& cell = console.cells[console.row - 1][console.column - 1];
  cell = Cell{byte, console.attribute};
  const Echo echo = echoMode();
  if (echo == Echo::terminal) echoCell(console.column, console.row);
  if (echo == Echo::plain) {
    console.pending += cp437ToUtf8(byte);
    console.plainLineOpen = true;
  }
  // The wrap comes right after column 80, not with the next character, so a character in the last
  // column of row 25 scrolls the screen at once.
  if (++console.column > consoleColumns) {
    if (echo == Echo::plain) endPlainLine();
    nextRow();
  }
}

void putByte(std::uint8_t byte) {
  switch (byte) {
    case '\n':
      if (echoMode() == Echo::plain) {
        // Unlike endPlainLine this writes the line end even when the line is empty, which keeps
        // blank lines in the output.
        console.pending += '\n';
        console.plainLineOpen = false;
      }
      nextRow();
      break;
    case '\r':
      console.column = 1;
      break;
    case '\t':
      // Writes at least one blank and stops at columns 9, 17 and so on: from column 3 it fills 3
      // to 8. A tab near the right edge wraps and stops at column 1 of the next row.
      do putCharacter(' ');
      while ((console.column - 1) % 8 != 0);
      break;
    case '\b':
      // Only moves the cursor; the character there stays until it is overwritten.
      if (console.column > 1) --console.column;
      break;
    case '\a':
      break;
    default:
      putCharacter(byte);
  }
}

// Leaves the terminal's cursor where the console's is and sends the output.
// Every change of the screen ends here.
void finishOutput() {
  ++console.version;
  if (console.echo == Echo::terminal) showCursorAt(console.column, console.row);
  flushEcho();
}

// The captured cell at a 1-based position, clamped to the screen.
const Cell& capturedCell(int column, int row) {
  return console
      .cells[std::clamp(row, 1, consoleRows) - 1][std::clamp(column, 1, consoleColumns) - 1];
}

}  // namespace

void consoleClear() {
  for (int row = 1; row <= consoleRows; ++row) blankRow(row);
  console.column = 1;
  console.row = 1;
  const Echo echo = echoMode();
  if (echo == Echo::terminal) {
    // The attribute goes out before the erase, since many terminals fill the erased screen with
    // the current background.
    showAttribute(console.attribute);
    console.pending += "\x1b[2J";
    console.shownColumn = 0;
  }
  if (echo == Echo::plain) endPlainLine();
  finishOutput();
}

void consoleGoto(int column, int row) {
  column = std::clamp(column, 1, consoleColumns);
  row = std::clamp(row, 1, consoleRows);
  // Plain text: a jump elsewhere starts a new line, so fields do not run together.
  if (echoMode() == Echo::plain && (row != console.row || column != console.column)) endPlainLine();
  console.column = column;
  console.row = row;
  finishOutput();
}

void consoleClearToEndOfLine() {
  const bool terminal = echoMode() == Echo::terminal;
  // The cursor stays where it is, and plain output gets nothing from this.
  for (int column = console.column; column <= consoleColumns; ++column) {
    console.cells[console.row - 1][column - 1] = Cell{' ', console.attribute};
    if (terminal) echoCell(column, console.row);
  }
  finishOutput();
}

void consoleSetAttribute(std::uint8_t attribute) {
  // Nothing is sent here; the attribute reaches the terminal with the next cell that uses it.
  console.attribute = attribute;
}

void consoleWrite(const char* text) {
  for (const char* p = text; *p; ++p) putByte(static_cast<std::uint8_t>(*p));
  finishOutput();
}

int consolePrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  // The first vsnprintf only measures the text and uses up its argument list, so the second needs
  // its own copy. Both lists must be ended on each way out.
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length < 0) {
    va_end(again);
    return length;
  }
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  consoleWrite(text.data());
  return length;
}

int consoleCursorColumn() {
  return console.column;
}
int consoleCursorRow() {
  return console.row;
}

std::uint32_t consoleVersion() {
  return console.version;
}

std::uint8_t consoleCharAt(int column, int row) {
  return capturedCell(column, row).character;
}

std::uint8_t consoleAttributeAt(int column, int row) {
  return capturedCell(column, row).attribute;
}

std::string consoleScreenText() {
  std::string text;
  for (const auto& row : console.cells) {
    for (const Cell& cell : row) text += cp437ToUtf8(cell.character);
    text += '\n';
  }
  return text;
}

std::string consoleAttributeMap() {
  std::string map;
  for (const auto& row : console.cells) {
    for (const Cell& cell : row) {
      map += cell.attribute == normalAttribute    ? '.'
             : cell.attribute == reverseAttribute ? 'R'
                                                  : 'x';
    }
    map += '\n';
  }
  return map;
}

bool consoleWriteScreenFile(const char* path) {
  // Nothing goes beside a device or a FIFO: KOR_SCREEN=/dev/null only discards.
  const bool inPlace = writtenInPlace(path);
  const bool text = replaceFile(path, consoleScreenText());
  const bool map = inPlace || replaceFile(std::string(path) + ".attr", consoleAttributeMap());
  return text && map;
}

void consoleRestoreTerminal() {
  if (console.echo == Echo::terminal) {
    console.pending += "\x1b[0m\x1b[?25h";
    // Marks the attribute as unknown, so a later write sends its own again.
    console.shownAttribute = -1;
  }
  if (console.echo == Echo::plain) endPlainLine();
  finishOutput();
  terminalRestore();
}
