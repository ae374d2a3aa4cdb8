#pragma once
// The first screen: what KORSET does and how the BLASTER variable is set.
// Waits for any key.

void showIntroduction();
