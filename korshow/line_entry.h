#pragma once
// Entry fields in KORSHOW's command line: a file name and a number, and the
// messages shown there.
#include <string>

// Asks with prompt for a name of up to 8 characters and gives path, the name
// with extension (the extension alone for RETURN without a name); a file of
// that name is replaced only after y. False on ESC or n.
bool enterNewFileName(const char* prompt, const char* extension, std::string& path);
// Writes text to the path enterNewFileName gave, through the
// replace-beside-and-rename step; the message: written with the path for
// its %s, or "File PATH cannot be written!" (always for a path without a
// name before its extension).
std::string writeNewFile(const std::string& path, const std::string& text, const char* written);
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
