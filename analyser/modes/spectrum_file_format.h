#pragma once
// The fixed texts of the .OCT data file that the writer puts down and the
// reader looks for.

constexpr const char* spectrumFileHeader = "#This file contains data created by KORVAN.EXE";
constexpr const char* titleWord = "Title";
constexpr const char* resultTypeWord = "Result type";
// The result-type texts by resultType: 0 autopower, 1 impedance.
constexpr const char* resultTypeTexts[2] = {"Autopower Spectrum [dB]", "Impedance Spectrum [Ohm]"};
