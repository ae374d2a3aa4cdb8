#pragma once
// KORSHOW's screen: the plot with the analyser's axes, a curve per file, the
// cursor and its readout, the legend and the command line.
#include <string>

struct Show;

// The whole screen for what show shows; commandText goes into the command line.
void drawShowScreen(const Show& show, const std::string& commandText);
// The column of a frequency in the plot (0 at its left edge), on the
// analyser's frequency axis.
int bandColumn(double frequency);
// The help line of the keys, the command line's text between actions.
const char* keyHelpText();
// The command line alone, with text.
void showShowCommand(const std::string& text);
