#pragma once
// Entry fields in KORSHOW's command line: a file name and a number.
#include <string>

// Asks with prompt for a name of up to maxLength file-name characters
// (letters in capitals). False on ESC or RETURN without a name.
bool enterName(const char* prompt, int maxLength, std::string& name);
// Asks with prompt for a number from min to max; RETURN without one gives
// fallback when that lies in the range. False on ESC.
bool enterPositiveNumber(const char* prompt, double min, double max, double fallback,
                         double& number);
// Shows question and waits for y or n (either case); true for y.
bool askYesNo(const std::string& question);
