#pragma once
// Compares a picture of the text screen (a snapshot, or what a window
// shows scaled back) with the console's text, cell by cell through the
// 8 x 16 font: each cell's glyph in its attribute's colours.
#include <string>
#include <vector>

#include "tests/support/common/png_image.h"

// The cells of picture (640 x 400) that do not show rows (25 lines of
// UTF-8 text, as KOR_SCREEN writes them) with attributes (25 lines of '.'
// normal, 'R' reverse, 'x' any other: then any two colours), one text per
// cell ("row 3 column 7: ..."). The last two lines of one cell may be the
// cursor's underline.
std::vector<std::string> textCellsNotShown(const PngImage& picture,
                                           const std::vector<std::string>& rows,
                                           const std::vector<std::string>& attributes);
