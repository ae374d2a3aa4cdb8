/*
 * Defines the one state object that the probing steps share.
 */
#include "korset/probing_state.h"

ProbingState probing;
