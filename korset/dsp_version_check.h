#pragma once
// Row 7: the DSP version, and the check of the card type T against it.
#include <cstdint>

// The version the DSP reports now, for the later rows; a DSP silent now is
// taken at the version row 7 showed.
double currentDspVersion();
// Sets soundCard.dspVersion and shows it; halts when no valid version
// (1.0 up to 5.0) comes.
void checkDspVersion();
// Whether card type T agrees with the DSP version (types 1, 3 and 6 are
// checked, every other type agrees).
bool cardTypeConsistent(std::uint8_t cardType, double dspVersion);
// Shows the verdict for probing.cardType; information only.
void checkCardType();
