#pragma once
// The microphone's correction as a reference spectrum for the analyser: a
// spectrum file that File/Load/Reference takes, so that the live spectrum
// comes out corrected.
#include <string>

#include "korshow/mic_correction.h"
#include "korshow/shown_files.h"

struct Show;

// The file's text: an autopower spectrum at file's setup (sampling rate,
// block size, window, resolution), one line per band of the analyser's grid
// for that setup, each holding the correction at the band's centre in dB,
// titled after the correction file. False when file's setup is not one the
// analyser measures with.
bool correctionReferenceText(const ShownFile& file, const MicCorrection& correction,
                             std::string& text);

// 'r': asks for the name and writes NAME.OCT at the setup of the cursor's
// curve; the message for the command line.
std::string writeCorrectionReference(const Show& show);
