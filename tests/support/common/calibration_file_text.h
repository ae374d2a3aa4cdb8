#pragma once
// Calibration files for tests, as the calibration mode writes them.
#include <cstdio>
#include <set>
#include <string>

// The volts the calibration files of the tests hold for a setting (four
// decimals, as the file stores them).
inline double lineVolts(int setting) {
  return 0.0001 * (1000 - setting);
}
inline double micVolts(int setting) {
  return 0.001 * (200 - setting);
}

// A calibration file as the calibration mode writes it: rows from 0 down to
// the lowest level of each input; the settings in zeroRows hold 0 V (or the
// text unusableVolts). Without a microphone section when micLowest is 1.
inline std::string calibrationFileText(int step, int lineLowest, int micLowest,
                                       const std::set<int>& zeroRows, bool sixteenBit = true,
                                       const char* unusableVolts = "0.00") {
  std::string text = "#This file contains the calibration values for\r\n";
  text += sixteenBit ? "#all mixer settings in 16-bit sampling mode\r\n"
                     : "#all mixer settings in 8-bit sampling mode\r\n";
  auto rows = [&](int lowest, double (*volts)(int)) {
    text += "Setting [dB]\tMeasured [dB]\t0 dB equals [V]\r\n";
    for (int s = 0; s >= lowest; s -= step) {
      char row[64];
      if (zeroRows.count(s)) {
        std::snprintf(row, sizeof row, "%d\t-99.99\t%s\r\n", s, unusableVolts);
      } else {
        std::snprintf(row, sizeof row, "%d\t%4.2f\t%6.4f\r\n", s, -3.0 + s, volts(s));
      }
      text += row;
    }
  };
  text += "Input=Line\r\n1000 Hz reference signal level [V]=0.9000\r\n";
  text += "Maximum Amplitude at frequency [Hz]=1001.294\r\n";
  rows(lineLowest, lineVolts);
  if (micLowest <= 0) {
    text += "Input=Mic\r\n1000 Hz reference signal level [V]=0.0100\r\n";
    rows(micLowest, micVolts);
  }
  return text;
}
