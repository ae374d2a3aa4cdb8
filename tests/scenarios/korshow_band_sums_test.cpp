// KORSHOW's octave and third-octave sums: a 1/24-octave file summed into the
// bands of the analyser's base-10 grid, checked against the power sums of its
// band lines; a 1/3-octave file keeps its bands in the 1/3 view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/scenarios/korshow_fixture.h"

namespace {

struct BandLine {
  int index;  // on the file's grid: round(bands per decade · log10 f)
  double db;
};

std::vector<BandLine> bandLines(const std::string& text, int bandsPerDecade) {
  std::vector<BandLine> lines;
  for (const auto& band : korshow::bandLinesOf(text)) {
    const double frequency = std::strtod(band[0].c_str(), nullptr);
    lines.push_back({static_cast<int>(std::lround(bandsPerDecade * std::log10(frequency))),
                     std::strtod(band[1].c_str(), nullptr)});
  }
  return lines;
}

// The power sum of the lines from index low up to, without, high; NAN for
// none.
double powerSum(const std::vector<BandLine>& lines, int low, int high) {
  double power = 0.0;
  bool any = false;
  for (const BandLine& line : lines) {
    if (line.index < low || line.index >= high) continue;
    power += std::pow(10.0, line.db / 10.0);
    any = true;
  }
  return any ? 10.0 * std::log10(power) : NAN;
}

double rowFrequency(const std::vector<std::string>& row) {
  return std::strtod(row[0].c_str(), nullptr);
}

// The value column of file f in the row whose frequency lies within 1 % of
// frequency (the tables name a band by the first file line found for it).
double valueNear(const korshow::Table& table, double frequency, int f) {
  for (const auto& row : table.rows) {
    if (std::fabs(rowFrequency(row) / frequency - 1.0) < 0.01) return table.value(row[0], f);
  }
  ADD_FAILURE() << "no row near " << frequency;
  return NAN;
}

// The table rounds to two decimals; a band no line falls into is empty.
void expectSum(double shown, double sum, const std::string& frequency) {
  if (std::isnan(sum))
    EXPECT_TRUE(std::isnan(shown)) << frequency;
  else
    EXPECT_NEAR(shown, sum, 0.0051) << frequency;
}

class KorshowBandSums : public korshow::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    measure("K24.OCT", "noise:pink:0.1", "Pink noise at 1/24 octave", {"-o24"});
    measure("K3.OCT", "noise:pink:0.1", "Pink noise at 1/3 octave", {"-o3"});
  }
  const std::vector<std::string> files{"K24.OCT", "K3.OCT"};
};

// The third-octave band k (centre 10^(k/10)) reaches from grid index k - 1/2
// to k + 1/2: on the 1/24 grid (80 per decade) from 8k - 4 to 8k + 4; the
// octave band 3j from 24j - 12 to 24j + 12, on the 1/3 grid from 3j - 1 to
// 3j + 1.
TEST_F(KorshowBandSums, WideBandsHoldThePowerSumsOfTheFilesBands) {
  const ProgramResult result = show(
      files,
      "xown{ENTER}o{SNAP:third.png}xthird{ENTER}o{SNAP:octave.png}xoctave{ENTER}oxback{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<BandLine> fine = bandLines(folder.read("K24.OCT"), 80);
  const std::vector<BandLine> third = bandLines(folder.read("K3.OCT"), 10);
  const korshow::Table own = table("OWN.TXT"), thirds = table("THIRD.TXT"),
                       octaves = table("OCTAVE.TXT");
  EXPECT_EQ(thirds.view, "No weighting (Z), 1/3-octave sums");
  EXPECT_EQ(octaves.view, "No weighting (Z), octave sums");
  EXPECT_EQ(folder.read("BACK.TXT"), folder.read("OWN.TXT"));

  ASSERT_GT(thirds.rows.size(), 25u);
  for (const auto& row : thirds.rows) {
    const int k = static_cast<int>(std::lround(10.0 * std::log10(rowFrequency(row))));
    expectSum(thirds.value(row[0], 0), powerSum(fine, 8 * k - 4, 8 * k + 4), row[0]);
    // The 1/3-octave file keeps its own bands.
    EXPECT_EQ(thirds.value(row[0], 1), valueNear(own, rowFrequency(row), 1)) << row[0];
  }
  ASSERT_GT(octaves.rows.size(), 8u);
  for (const auto& row : octaves.rows) {
    const int k = static_cast<int>(std::lround(10.0 * std::log10(rowFrequency(row))));
    ASSERT_EQ(k % 3, 0) << row[0];
    expectSum(octaves.value(row[0], 0), powerSum(fine, 8 * k - 12, 8 * k + 12), row[0]);
    expectSum(octaves.value(row[0], 1), powerSum(third, k - 1, k + 2), row[0]);
  }
  // 1000 Hz is an octave centre; the octave sums hold all the power of the
  // third-octave sums.
  double power = 0.0;
  for (double frequency : {794.33, 1000.0, 1258.93})
    power += std::pow(10.0, valueNear(thirds, frequency, 0) / 10.0);
  EXPECT_NEAR(valueNear(octaves, 1000.0, 0), 10.0 * std::log10(power), 0.011);

  // The legend says which bands each file shows.
  const PngImage image = snapshot("third.png");
  const std::string summed = panelText(image, korshow::legendX, korshow::legendRow(0), 77);
  const std::string kept = panelText(image, korshow::legendX, korshow::legendRow(1), 77);
  EXPECT_NE(summed.find(" 1/24>1/3 "), std::string::npos) << summed;
  EXPECT_NE(kept.find(" 1/3      "), std::string::npos) << kept;
  EXPECT_EQ(panelText(image, 0, 396, 33), "No weighting (Z), 1/3-octave sums");
  const std::string octave =
      panelText(snapshot("octave.png"), korshow::legendX, korshow::legendRow(1), 77);
  EXPECT_NE(octave.find(" 1/3>1/1 "), std::string::npos) << octave;
}

// The weighting applies at the centre of the summed band, as it does at the
// centre of a file's own band (A: -8.63 dB at 251.19 Hz, -2.49 dB at 10 kHz);
// the difference subtracts the first file's sums.
TEST_F(KorshowBandSums, ViewsApplyToTheSummedBands) {
  const ProgramResult result = show(files, "oxthird{ENTER}wxa{ENTER}wwdxdiff{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table thirds = table("THIRD.TXT"), a = table("A.TXT"), diff = table("DIFF.TXT");
  EXPECT_EQ(a.view, "A-weighted, 1/3-octave sums");
  EXPECT_NEAR(valueNear(a, 251.19, 0) - valueNear(thirds, 251.19, 0), -8.63, 0.011);
  EXPECT_NEAR(valueNear(a, 1000.0, 0) - valueNear(thirds, 1000.0, 0), 0.0, 0.011);
  EXPECT_NEAR(valueNear(a, 10000.0, 0) - valueNear(thirds, 10000.0, 0), -2.49, 0.011);
  EXPECT_EQ(diff.view, "No weighting (Z), difference to K24.OCT, 1/3-octave sums");
  for (const auto& row : thirds.rows) {
    if (std::isnan(thirds.value(row[0], 0))) continue;
    EXPECT_NEAR(diff.value(row[0], 1), thirds.value(row[0], 1) - thirds.value(row[0], 0), 0.011)
        << row[0];
  }
}

}  // namespace
