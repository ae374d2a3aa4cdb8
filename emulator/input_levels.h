#pragma once
// The card's full-scale voltages: the peak voltage at a jack that reaches
// the converter's full scale with the mixer at the settings the analyser
// programs for 0 dB (CT1745 input gain field 3, volume field 31; CT1345
// volume field 7). A sine of 0.7071 V RMS at line input is full scale.
constexpr double lineFullScaleVolts = 1.0;
constexpr double micFullScaleVolts = 0.01;  // 40 dB more sensitive
// Peak voltage of the FM tone at the line output with attenuation 0 and the
// FM and master volumes at 0 dB.
constexpr double oplFullLevelVolts = 0.08;
