#pragma once
// The table of what KORSHOW shows, for a spreadsheet: NAME.TXT.
#include <string>

struct Show;

// The table as DOS text: a header line "Frequency [Hz]" and the file names,
// a line that names the view, then one line per band of the union, the
// frequency and each file's value with two decimals (empty where a file has
// none), TAB-separated.
std::string tableText(const Show& show);
