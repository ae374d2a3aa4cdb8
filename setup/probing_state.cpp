/*
 * Defines the one probing record that the setup tests share.
 */
#include "setup/probing_state.h"

ProbingState probing;
