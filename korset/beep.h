#pragma once
// The warning beep: 440 Hz on the PC speaker for 100 ms, then 900 ms of silence.

void beep();
