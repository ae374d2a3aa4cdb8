#pragma once
// Entry fields in KORSHOW's command line: a file name and a number, and the
// messages shown there.
#include <string>

// Asks with prompt for a name of up to maxLength file-name characters
// (letters in capitals). False on ESC or RETURN without a name.
bool enterName(const char* prompt, int maxLength, std::string& name);
// Asks with prompt for a name of up to 8 characters and gives path, the name
// with extension; a file of that name is replaced only after y. False on ESC,
// RETURN without a name or n.
bool enterNewFileName(const char* prompt, const char* extension, std::string& path);
// Asks with prompt for a file name of up to maxLength characters (letters in
// capitals, the dot, the blank and "+,;=[]" allowed), the field starting with
// name (RETURN takes it, an emptied field gives ""); a name longer than the
// field's room on the screen shows its end. False on ESC.
bool editFileName(const char* prompt, int maxLength, std::string& name);
// Asks with prompt for a number from min to max; RETURN without one gives
// fallback when that lies in the range. False on ESC.
bool enterPositiveNumber(const char* prompt, double min, double max, double fallback,
                         double& number);
// Shows question and waits for y or n (either case); true for y.
bool askYesNo(const std::string& question);
// format with text for its %s and number for a following %f or %g.
std::string commandMessage(const char* format, const std::string& text, double number = 0.0);
