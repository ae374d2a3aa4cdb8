#pragma once
// Row 6: the mixer port. Taken from the BLASTER variable or assumed equal
// to the base port; KORSET never touches the mixer.

void probeMixerPort();
