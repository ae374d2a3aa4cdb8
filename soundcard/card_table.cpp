/*
 * Holds the card table as ready-made text, two heading lines above six card rows, with the columns
 * lined up by spaces. The array size is cardTableLineCount, so adding a row means raising that
 * constant too.
 */
#include "soundcard/card_table.h"

const char* const cardTableLines[cardTableLineCount] = {
    "Soundcard Type Baseadress    DMA-channel  DSP-version  Type    Mixer   Fmax   ",
    "               2x0h         8-bit  16-bit                              (rec)  ",
    "SB 1.5      1  1,2,3,4,5,6  1      none   1.xx-2.00    mono    none    6.5 kHz",
    "SB for MCV  2  1,2,3,4,5,6  1      none   1.xx-2.00    mono    none    6.5 kHz",
    "SB 2.0      3  2,4          1      none   2.01-2.xx    mono    CT1335  7.5 kHz",
    "SB 2.0 CD   4  5,6          1      none   2.01-2.xx    mono    CT1335  7.5 kHz",
    "SB Pro      5  2,4          0,1,3  none   3.xx         stereo  CT1345   22 kHz",
    "SB 16       6  2,4,6,8      0,1,3  5,6,7  4.xx         stereo  CT1375   22 kHz",
};
