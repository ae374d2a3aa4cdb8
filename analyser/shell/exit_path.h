#pragma once
// KORVAN's way out after the Exit command: settings, graphics, buffers, tone.

void runExitPath();
