#pragma once
// The questions in front of every save of a spectrum file: its name, the
// overwrite question and its title.
#include "analyser/key_dialogue.h"
#include "analyser/modes/spectrum_file_load.h"

// A title of up to 80 characters and its end.
constexpr int spectrumTitleSize = 81;

// Asks for a base name of at most 8 characters (taken in capitals); it is
// left in textEntryBuffer.
void enterSpectrumFileName();

// Asks for the name and builds path from it; true when the file may be
// written (it does not exist, or the user agreed to overwrite it), with the
// title typed then in title. An empty name is refused as a name the
// system refuses is: the message says the file cannot be written, and the
// user goes on with RETURN. The overwrite question is a menu of the caller's.
bool askSpectrumFileToSave(char (&path)[dataFilePathSize], char (&title)[spectrumTitleSize],
                           const MenuKeyActions& actions);
