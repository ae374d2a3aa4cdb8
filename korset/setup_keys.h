#pragma once
// KORSET's two waits for the keyboard.

// Reads one key; both bytes of an extended key are consumed.
void waitForAnyKey();
// Reads keys until y, Y, n or N comes; returns 1 for yes, 0 for no. Every
// other key, extended keys as a whole, is ignored.
int waitForYesNo();
