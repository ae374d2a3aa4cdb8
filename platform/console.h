#pragma once
// The text console: 80 x 25 cells of code page 437 characters with
// attributes. It always keeps a captured copy of the screen (for KOR_SCREEN
// and tests) and shows it on the terminal when there is one.
#include <cstdint>
#include <string>

constexpr int consoleColumns = 80;
constexpr int consoleRows = 25;

void consoleClear();                               // clear screen, cursor to (1, 1)
void consoleGoto(int column, int row);             // 1-based, as the programs count
void consoleClearToEndOfLine();                    // from the cursor, current attribute
void consoleSetAttribute(std::uint8_t attribute);  // 0x07 normal, 0x70 reverse
void consoleWrite(const char* text);               // bytes in code page 437; '\n' = CR LF
int consolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int consoleCursorColumn();
int consoleCursorRow();
// Counts the changes of the screen and its cursor, so the text screen's
// picture is drawn again only after one.
std::uint32_t consoleVersion();

// The captured screen.
std::uint8_t consoleCharAt(int column, int row);       // 1-based
std::uint8_t consoleAttributeAt(int column, int row);  // 1-based
std::string consoleScreenText();    // 25 lines of UTF-8, trailing blanks kept, '\n' after each
std::string consoleAttributeMap();  // 25 lines of 80: '.' 0x07, 'R' 0x70, 'x' any other
// Text to path, map to path + ".attr" (none beside a device or a FIFO).
bool consoleWriteScreenFile(const char* path);

// Restores the terminal (cursor, attributes) at program end.
void consoleRestoreTerminal();
