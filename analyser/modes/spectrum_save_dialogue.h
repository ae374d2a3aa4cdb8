#pragma once
// The questions in front of every save of a spectrum file: its name, the
// overwrite question and its title.
#include "analyser/modes/spectrum_file_load.h"

// Asks for a base name of at most 8 characters (taken in capitals); it is
// left in textEntryBuffer.
void enterSpectrumFileName();

// Asks for the name and builds path from it; true when the file may be
// written (it does not exist, or the user agreed to overwrite it), with the
// title typed then in spectrumTitle.
bool askSpectrumFileToSave(char (&path)[dataFilePathSize]);
