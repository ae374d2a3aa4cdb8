#pragma once
// Builds what a jack's description says is plugged in.
#include <memory>
#include <string>
#include <vector>

#include "emulator/card.h"
#include "emulator/card_description.h"
#include "emulator/clock.h"
#include "emulator/jacks.h"

// fullScaleVolts is the jack's full-scale peak voltage (a sound file or a
// live input at its full scale plays exactly that). Returns nullptr and
// sets error when a source cannot be opened, and failed to its kind.
std::unique_ptr<SignalSource> makeJackSource(const std::vector<SourceSpec>& specs,
                                             double fullScaleVolts, const Card& card,
                                             EmulatedClock& clock, std::string& error,
                                             SourceSpec::Kind& failed);
