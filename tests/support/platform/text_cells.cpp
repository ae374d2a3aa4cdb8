/*
 * Checks a text-screen picture by working out what each cell should look like and comparing its
 * pixels. Each UTF-8 row is turned back into code page bytes, the attribute letter gives the
 * colours, and cellFault compares the glyph drawn from both with the picture. One flag,
 * cursorSeen, is carried through all the cells so that the cursor is accepted only once.
 */
#include "tests/support/platform/text_cells.h"

#include <map>
#include <sstream>

#include "platform/cp437.h"
#include "platform/font8x16.h"
#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace {

// The code page 437 bytes of one UTF-8 row as the console writes it (the
// control codes as their glyphs); '?' where a character has none.
std::vector<std::uint8_t> rowBytes(const std::string& row) {
  std::map<std::string, std::uint8_t> byteOf;
  // Goes downwards so that the lowest byte wins if two bytes have the same UTF-8 text.
  for (int byte = 255; byte >= 0; --byte)
    byteOf[cp437ToUtf8(static_cast<std::uint8_t>(byte))] = byte;
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
  while (at < row.size()) {
    const std::size_t from = at;
    char32_t character = 0;
    const bool decoded = decodeUtf8(row, at, character);
    // decodeUtf8 has moved at past the character, so from to at is exactly its bytes, the form in
    // which the map is keyed.
    const auto found = byteOf.find(row.substr(from, at - from));
    bytes.push_back(decoded && found != byteOf.end() ? found->second : '?');
  }
  return bytes;
}

// While known is false the two colours are not yet set and are learned from the picture.
struct CellColours {
  bool known = false;
  std::uint32_t foreground = 0, background = 0;
};

// Reverse swaps palette entries 7 and 0; any letter other than '.' and 'R' leaves the colours
// open.
CellColours coloursOf(char attribute) {
  if (attribute == '.') return {true, paletteColor(7), paletteColor(0)};
  if (attribute == 'R') return {true, paletteColor(0), paletteColor(7)};
  return {};
}

// "" when the cell shows the glyph in its colours; otherwise what differs.
// cursorSeen is set when its last lines are the cursor's underline.
std::string cellFault(const PngImage& picture, int column, int row, std::uint8_t code,
                      CellColours colours, bool& cursorSeen) {
  const std::uint8_t* glyph = font8x16Glyph(code);
  const int left = column * textGlyphWidth, top = row * textGlyphHeight;
  if (!colours.known) {
    // Any two colours: the first pixel of the glyph and of its background decide.
    bool foregroundSet = false, backgroundSet = false;
    // The cursor's lines are left out, as an underline there would be taken for a background
    // pixel. The colours are a copy, so what is learned holds for this cell only; later pixels
    // must then agree with it.
    for (int line = 0; line < textCursorFirstLine; ++line)
      for (int x = 0; x < textGlyphWidth; ++x) {
        const bool on = (glyph[line] & (0x80 >> x)) != 0;
        const std::uint32_t pixel = picture.at(left + x, top + line);
        bool& set = on ? foregroundSet : backgroundSet;
        std::uint32_t& colour = on ? colours.foreground : colours.background;
        if (!set) colour = pixel;
        set = true;
      }
  }
  // Two readings of the last lines, each true until a pixel contradicts it: they show the glyph,
  // or they are solid foreground.
  bool underline = true, glyphLines = true;
  for (int line = 0; line < textGlyphHeight; ++line) {
    for (int x = 0; x < textGlyphWidth; ++x) {
      const bool on = (glyph[line] & (0x80 >> x)) != 0;
      const std::uint32_t pixel = picture.at(left + x, top + line);
      const std::uint32_t expected = on ? colours.foreground : colours.background;
      // Above the cursor's lines there is no second reading, so the first wrong pixel settles the
      // cell.
      if (line < textCursorFirstLine && pixel != expected) {
        std::ostringstream fault;
        fault << "line " << line << " pixel " << x << " is " << std::hex << pixel << ", not "
              << expected;
        return fault.str();
      }
      if (line >= textCursorFirstLine) {
        glyphLines = glyphLines && pixel == expected;
        underline = underline && pixel == colours.foreground;
      }
    }
  }
  // The glyph is tried first. A solid block fits both readings and must not use up the one cursor
  // allowed.
  if (glyphLines) return "";
  if (underline && !cursorSeen) {
    cursorSeen = true;
    return "";
  }
  return "its last two lines are neither the glyph's nor the cursor's";
}

}  // namespace

std::vector<std::string> textCellsNotShown(const PngImage& picture,
                                           const std::vector<std::string>& rows,
                                           const std::vector<std::string>& attributes) {
  std::vector<std::string> faults;
  // The cell positions below assume this size, so another one is reported alone and nothing is
  // compared.
  if (picture.width != textScreenWidth || picture.height != textScreenHeight) {
    faults.push_back("the picture is " + std::to_string(picture.width) + "x" +
                     std::to_string(picture.height) + ", not 640x400");
    return faults;
  }
  bool cursorSeen = false;
  for (int row = 0; row < consoleRows; ++row) {
    // Rows and columns beyond the given text count as blanks, and missing attributes as normal, so
    // the whole screen is still checked.
    const std::vector<std::uint8_t> bytes =
        row < static_cast<int>(rows.size()) ? rowBytes(rows[row]) : std::vector<std::uint8_t>{};
    for (int column = 0; column < consoleColumns; ++column) {
      const std::uint8_t code = column < static_cast<int>(bytes.size()) ? bytes[column] : ' ';
      const char attribute = row < static_cast<int>(attributes.size()) &&
                                     column < static_cast<int>(attributes[row].size())
                                 ? attributes[row][column]
                                 : '.';
      const std::string fault =
          cellFault(picture, column, row, code, coloursOf(attribute), cursorSeen);
      // Rows and columns are counted from 1 in the report: index 2, 6 reads "row 3 column 7".
      if (!fault.empty())
        faults.push_back("row " + std::to_string(row + 1) + " column " +
                         std::to_string(column + 1) + ": " + fault);
    }
  }
  return faults;
}
