#pragma once
// Signal generators for the jacks: silence, sine, square and noise. Levels
// are RMS volts: a sine of v RMS has the peak v * sqrt(2), a square wave of
// v RMS swings between +v and -v. Noise is Gaussian white noise of the
// given RMS, or pink noise (-3 dB per octave) of the given RMS, both from a
// fixed seed so runs repeat exactly.
#include <cstdint>
#include <memory>

#include "emulator/jacks.h"

std::unique_ptr<SignalSource> makeSilence();
std::unique_ptr<SignalSource> makeSine(double hz, double rmsVolts);
std::unique_ptr<SignalSource> makeSquare(double hz, double rmsVolts);
std::unique_ptr<SignalSource> makeWhiteNoise(double rmsVolts);
std::unique_ptr<SignalSource> makePinkNoise(double rmsVolts);
