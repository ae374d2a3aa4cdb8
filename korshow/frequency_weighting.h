#pragma once
// The frequency weightings of sound level meters (IEC 61672-1): Z (none),
// A and C, in dB at a frequency.

enum Weighting { weightingZ = 0, weightingA = 1, weightingC = 2 };

double weightingDb(Weighting weighting, double frequency);
// "Z", "A" or "C".
const char* weightingLetter(Weighting weighting);
