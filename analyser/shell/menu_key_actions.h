#pragma once
// What KORVAN's menus do beside their keys: the level meter runs while they
// wait, and '?' shows the info box over the main screen, which is drawn
// again once the box closes.
#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"

// The main screen drawn again is the one of hold's owner, who keeps hold
// for as long as the actions are used.
MenuKeyActions menuKeyActionsFor(PeakHold& hold);
