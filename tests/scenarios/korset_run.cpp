/*
 * Starts KORSET with its card, variable and keys passed through the environment, and builds the
 * expected screen rows as full 80-column lines, so that tests can compare whole rows for equality.
 */
#include "tests/scenarios/korset_run.h"

// A std::string cannot be made from a null pointer, so a missing variable is passed as an empty
// BLASTER.
ProgramResult runKorset(const WorkFolder& folder, const std::string& card, const char* blaster,
                        const std::string& keys) {
  return runProgramIn(
      folder, KORSET_BIN, {},
      {{"KOR_CARD", card}, {"BLASTER", blaster ? blaster : ""}, {"KOR_KEYS", keys}});
}

// Pads to width characters (UTF-8: continuation bytes do not count).
static std::string padded(const std::string& text, std::size_t width) {
  std::size_t characters = 0;
  // The bar "│" has three bytes, of which only the first is counted, so it fills one column.
  for (unsigned char byte : text)
    if ((byte & 0xC0) != 0x80) ++characters;
  // Longer text is returned uncut, so a row that is too long fails its comparison.
  return characters >= width ? text : text + std::string(width - characters, ' ');
}

std::string korsetTableRow(const std::string& label, const std::string& setTo,
                           const std::string& remark) {
  // 20 + 2 + 8 + 2 + 48 makes the 80 columns of a row.
  return padded(label, 20) + "│ " + padded(setTo, 8) + "│ " + padded(remark, 48);
}

std::string screenLine(const std::string& text) {
  return padded(text, 80);
}

// Spelling and the leading blank are compared as they stand.
const char* const korsetLabels[5] = {"base  I/O adress", "mixer I/O adress", "DSP-version",
                                     " 8-bit DMA channel", "16-bit DMA channel"};

const char* const korsetGeneralTable[10] = {
    "####################    General info about soundcards    ####################",
    "",
    "Soundcard Type Baseadress    DMA-channel  DSP-version  Type    Mixer   Fmax   ",
    "               2x0h         8-bit  16-bit                              (rec)  ",
    "SB 1.5      1  1,2,3,4,5,6  1      none   1.xx-2.00    mono    none    6.5 kHz",
    "SB for MCV  2  1,2,3,4,5,6  1      none   1.xx-2.00    mono    none    6.5 kHz",
    "SB 2.0      3  2,4          1      none   2.01-2.xx    mono    CT1335  7.5 kHz",
    "SB 2.0 CD   4  5,6          1      none   2.01-2.xx    mono    CT1335  7.5 kHz",
    "SB Pro      5  2,4          0,1,3  none   3.xx         stereo  CT1345   22 kHz",
    "SB 16       6  2,4,6,8      0,1,3  5,6,7  4.xx         stereo  CT1375   22 kHz",
};
