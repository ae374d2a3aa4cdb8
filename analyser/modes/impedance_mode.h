#pragma once
// The impedance mode: the voltage spectra across a known resistor Rref and
// across the impedance under test Zx, in series on an amplifier driven with
// noise, give |Zx| = Rref * Ux / Uref per band, shown in Ohm and saved on
// request as an impedance data file.
#include <cstdint>

#include "analyser/key_dialogue.h"
#include "analyser/modes/reference_aside.h"

// What the mode keeps from its start to its end: the reference that stepped
// aside, and whether Repeat was asked for (the run in hand is abandoned and
// a new one starts).
struct ImpedanceStay {
  KeptReference reference;
  bool repeatRequested = false;
};

// firstEntry 1 when the start-up runs the mode (the reference steps aside
// and the setup is saved then), 0 for a repeat. Returns when the user ends
// the mode (impedanceRequested 0). Its questions and prompts are menus of
// the caller's actions.
void runImpedanceMode(bool firstEntry, const MenuKeyActions& actions);
// One averaged measurement of maxAverages blocks; ESC leads to the
// Repeat/End question and abandons the measurement.
void measureAverages(ImpedanceStay& stay, const MenuKeyActions& actions);
// The closing question: Repeat starts the measurement again (without saving
// the setup again), End puts back the setup of before the mode.
void askRepeatOrEnd(ImpedanceStay& stay, const MenuKeyActions& actions);
