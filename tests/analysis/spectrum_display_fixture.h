#pragma once
// The spectrum display on a fresh screen: logarithmic axis -100..0 dB,
// uncalibrated, the 16-bit floor, no bands yet.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/plot_mapping.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/analyser_records.h"

class SpectrumDisplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(initGraphicsMode(), 0);
    resetAnalyserRecords();
    setup.yAxisLog = 1;
    setup.yMax = 0;
    setup.yMin = -100;
    setup.pixelsPerDecade = computePixelsPerDecade();
    soundCard.powerFloor = 1e-28;
  }
  void TearDown() override { closeGraphicsMode(); }
  // Column of a frequency in the plot, on the setup's axis.
  static int column(double frequency) { return frequencyColumn(frequency, setup.pixelsPerDecade); }
  // Bands from 0 on as (centre, power), the powers into power (the latest
  // block's or the averaged ones).
  static void setBandsInto(const std::vector<std::pair<double, double>>& bands,
                           double (&power)[maxBands]) {
    spectrum.firstBand = 0;
    spectrum.bandCount = static_cast<std::int16_t>(bands.size());
    for (std::size_t k = 0; k < bands.size(); ++k) {
      spectrum.bandCentre[k] = bands[k].first;
      power[k] = bands[k].second;
    }
  }
};
