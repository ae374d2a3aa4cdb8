// KORSHOW's octave and third-octave sums: files of KORVAN at 1/6, 1/12 and
// 1/24 octave summed into the bands of the analyser's base-10 grid, checked
// against the share-weighted power sums of their band lines and against
// KORVAN's own 1/3-octave measurement of the same signal; a 1/3-octave file
// keeps its bands in the 1/3 view.
#include <gtest/gtest.h>

#include <algorithm>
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

// The power sum of the lines from grid index low to high (half-integers
// where an edge lies between two lines), each line with the share of its
// width from index - 1/2 to index + 1/2 that lies inside; NAN when the lines
// do not reach across the whole of it.
double powerSum(const std::vector<BandLine>& lines, double low, double high) {
  if (lines.empty() || lines.front().index - 0.5 > low || lines.back().index + 0.5 < high)
    return NAN;
  double power = 0.0;
  for (const BandLine& line : lines) {
    const double share = std::min(high, line.index + 0.5) - std::max(low, line.index - 0.5);
    if (share > 0.0) power += share * std::pow(10.0, line.db / 10.0);
  }
  return 10.0 * std::log10(power);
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

// The table rounds to two decimals; a band the lines do not cover wholly is
// empty.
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
// to k + 1/2: on the 1/24 grid (80 per decade) from 8k - 4 to 8k + 4, the
// lines on those edges counting half; the octave band 3j from 24j - 12 to
// 24j + 12, on the 1/3 grid from 3j - 1.5 to 3j + 1.5. The bands at either
// end of the files are not covered wholly and are left out.
TEST_F(KorshowBandSums, WideBandsHoldThePowerSumsOfTheFilesBands) {
  const ProgramResult result = show(
      files,
      "xown{ENTER}o{SNAP:third.png}xthird{ENTER}o{SNAP:octave.png}xoctave{ENTER}o{SNAP:back.png}"
      "xback{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<BandLine> fine = bandLines(folder.read("K24.OCT"), 80);
  const std::vector<BandLine> third = bandLines(folder.read("K3.OCT"), 10);
  const korshow::Table own = table("OWN.TXT"), thirds = table("THIRD.TXT"),
                       octaves = table("OCTAVE.TXT");
  EXPECT_EQ(thirds.view, "No weighting (Z), 1/3-octave sums of whole bands");
  EXPECT_EQ(octaves.view, "No weighting (Z), octave sums of whole bands");
  EXPECT_EQ(folder.read("BACK.TXT"), folder.read("OWN.TXT"));

  ASSERT_GT(thirds.rows.size(), 25u);
  int covered = 0, left = 0;
  for (const auto& row : thirds.rows) {
    const int k = static_cast<int>(std::lround(10.0 * std::log10(rowFrequency(row))));
    const double sum = powerSum(fine, 8 * k - 4, 8 * k + 4);
    expectSum(thirds.value(row[0], 0), sum, row[0]);
    (std::isnan(sum) ? left : covered) += 1;
    // The 1/3-octave file keeps its own bands; the sums of the same signal
    // read as KORVAN's own thirds do.
    const double own3 = valueNear(own, rowFrequency(row), 1);
    EXPECT_EQ(thirds.value(row[0], 1), own3) << row[0];
    if (!std::isnan(sum)) {
      EXPECT_NEAR(sum, own3, 0.5) << row[0];
    }
  }
  EXPECT_GT(covered, 15);
  EXPECT_GT(left, 0);
  ASSERT_GT(octaves.rows.size(), 8u);
  for (const auto& row : octaves.rows) {
    const int k = static_cast<int>(std::lround(10.0 * std::log10(rowFrequency(row))));
    ASSERT_EQ(k % 3, 0) << row[0];
    const double sum = powerSum(fine, 8 * k - 12, 8 * k + 12);
    expectSum(octaves.value(row[0], 0), sum, row[0]);
    expectSum(octaves.value(row[0], 1), powerSum(third, k - 1.5, k + 1.5), row[0]);
    if (!std::isnan(sum)) {
      EXPECT_NEAR(sum, octaves.value(row[0], 1), 0.5) << row[0];
    }
  }
  // The lowest octave of pink noise is never summed from a part of its
  // bands: where the 1/24 lines begin above its lower edge it is empty.
  EXPECT_TRUE(std::isnan(valueNear(octaves, 31.62, 0)));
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
  EXPECT_EQ(panelText(image, 0, 396, 48), "No weighting (Z), 1/3-octave sums of whole bands");
  const std::string octave =
      panelText(snapshot("octave.png"), korshow::legendX, korshow::legendRow(1), 77);
  EXPECT_NE(octave.find(" 1/3>1/1 "), std::string::npos) << octave;
  // Back at their own bands, the files' resolutions stand alone again.
  for (int f = 0; f < 2; ++f) {
    const std::string own =
        panelText(snapshot("back.png"), korshow::legendX, korshow::legendRow(f), 77);
    EXPECT_EQ(own.find(">1/"), std::string::npos) << own;
    EXPECT_NE(own.find(f == 0 ? " 1/24 " : " 1/3 "), std::string::npos) << own;
  }
}

// The weighting applies at the centre of the summed band, as it does at the
// centre of a file's own band (A: -8.63 dB at 251.19 Hz, -2.49 dB at 10 kHz);
// the difference subtracts the first file's sums.
TEST_F(KorshowBandSums, ViewsApplyToTheSummedBands) {
  const ProgramResult result = show(files, "oxthird{ENTER}wxa{ENTER}wwdxdiff{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table thirds = table("THIRD.TXT"), a = table("A.TXT"), diff = table("DIFF.TXT");
  EXPECT_EQ(a.view, "A-weighted, 1/3-octave sums of whole bands");
  EXPECT_NEAR(valueNear(a, 251.19, 0) - valueNear(thirds, 251.19, 0), -8.63, 0.011);
  EXPECT_NEAR(valueNear(a, 1000.0, 0) - valueNear(thirds, 1000.0, 0), 0.0, 0.011);
  EXPECT_NEAR(valueNear(a, 10000.0, 0) - valueNear(thirds, 10000.0, 0), -2.49, 0.011);
  EXPECT_EQ(diff.view, "No weighting (Z), difference to K24.OCT, 1/3-octave sums of whole bands");
  for (const auto& row : thirds.rows) {
    if (std::isnan(thirds.value(row[0], 0))) continue;
    EXPECT_NEAR(diff.value(row[0], 1), thirds.value(row[0], 1) - thirds.value(row[0], 0), 0.011)
        << row[0];
  }
}

// A file whose bands cover no wider band wholly shows no sums: its cells
// stay empty, its legend row says so, and the keys go on, also where no file
// has a band left.
TEST_F(KorshowBandSums, AFileOfNoWholeWiderBandShowsNoSums) {
  folder.write("TINY.OCT", korshow::autopowerFile("Tiny", "1/6",
                                                  {"100.0\t-20.00\t0.00", "1000\t-20.00\t0.00"}));
  const ProgramResult both = show({"TINY.OCT", "K24.OCT"}, "{END}o{SNAP:both.png}xboth{ENTER}e");
  ASSERT_EQ(both.exitCode, 0) << both.err;
  const korshow::Table sums = table("BOTH.TXT");
  ASSERT_GT(sums.rows.size(), 15u);
  for (const auto& row : sums.rows) EXPECT_TRUE(std::isnan(sums.value(row[0], 0))) << row[0];
  const std::string legend =
      panelText(snapshot("both.png"), korshow::legendX, korshow::legendRow(0), 77);
  EXPECT_NE(legend.find(" 1/6>1/3 "), std::string::npos) << legend;
  EXPECT_NE(legend.find(" no sums"), std::string::npos) << legend;
  const ProgramResult alone =
      show({"TINY.OCT"},
           "xown{ENTER}o{SNAP:none.png}{END}{LEFT}{RIGHT}{HOME}{CLICK:300:200}cddooxback{ENTER}e");
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_EQ(table("BACK.TXT").rows, table("OWN.TXT").rows);
  // The axis is fitted to the sums there are; with none, around 0 dB.
  ASSERT_EQ(show({"K24.OCT"}, "o{SNAP:sums.png}e").exitCode, 0);
  auto labels = [&](const char* name) {
    const PngImage image = snapshot(name);
    return panelText(image, 10, 42, 4) + "/" + panelText(image, 10, 374, 4);
  };
  EXPECT_EQ(labels("both.png"), labels("sums.png"));
  EXPECT_EQ(labels("none.png"), "  20/ -20");
}

// A tone measured by KORVAN at 1/3, 1/6, 1/12 and 1/24 octave, the finer
// files summed by KORSHOW. The thirds of the 1/3 file are the measure of
// the 1/3 sums; their own octave sums (thirds never straddle an octave edge)
// that of the octave sums.
constexpr long fineFractions[] = {6, 12, 24};

struct WideView {
  const char* keys;  // after the start
  const char* table;
  int thirds;  // thirds per wide band
};
constexpr WideView wideViews[] = {{"o", "THIRD.TXT", 1}, {"oo", "OCTAVE.TXT", 3}};

// The wide band (in thirds, a multiple of w) whose edges hold grid index m
// of a file of bandsPerDecade, whole: -1 when the line straddles an edge.
int wideBandHolding(int m, int bandsPerDecade, int w) {
  const double low = (m - 0.5) * 10.0 / bandsPerDecade, high = (m + 0.5) * 10.0 / bandsPerDecade;
  const int j = static_cast<int>(std::lround(m * 10.0 / bandsPerDecade / w));
  const bool inside = j * w - w / 2.0 <= low + 1e-9 && high - 1e-9 <= j * w + w / 2.0;
  return inside ? j * w : -1;
}

// The wide band that holds the tone's power in a fine file: every line
// within 10 dB of its loudest lies wholly inside it; -1 when one of them
// straddles an edge or they lie in two wide bands.
int wideBandOfTone(const std::vector<BandLine>& lines, int bandsPerDecade, int w) {
  double loudest = -HUGE_VAL;
  for (const BandLine& line : lines) loudest = std::max(loudest, line.db);
  int band = -2;
  for (const BandLine& line : lines) {
    if (line.db < loudest - 10.0) continue;
    const int holding = wideBandHolding(line.index, bandsPerDecade, w);
    if (holding < 0 || (band != -2 && holding != band)) return -1;
    band = holding;
  }
  return band;
}

// The loudest line of a file: its grid index at bandsPerDecade.
int loudestIndex(const std::vector<BandLine>& lines) {
  return std::max_element(lines.begin(), lines.end(),
                          [](const BandLine& a, const BandLine& b) { return a.db < b.db; })
      ->index;
}

// The centre of third k of the base-10 grid.
double thirdCentre(int k) {
  return std::pow(10.0, k / 10.0);
}

// The power of a sum in dB; none for an empty cell (a band beyond the
// files' top that the fine files do not reach across).
double powerOf(double db) {
  return std::isnan(db) ? 0.0 : std::pow(10.0, db / 10.0);
}

class KorshowToneSums : public korshow::Scenario, public ::testing::WithParamInterface<double> {};

// Where the tone's power lies wholly inside a wide band at the file's
// resolution, the sum reads as KORVAN's 1/3 measurement within 0.5 dB.
// Everywhere the two wide bands either side of the edge nearest the tone
// hold its power together within 0.5 dB; a line centred on the edge gives
// each of them half (3.01 dB below the pair).
TEST_P(KorshowToneSums, SumsReadAsTheThirdOctaveAnalyser) {
  const double tone = GetParam();
  char source[48];
  std::snprintf(source, sizeof source, "sine:%.2f:0.3", tone);
  std::vector<std::string> names = {"T3.OCT"};
  measure("T3.OCT", source, source, {"-o3"});
  for (long n : fineFractions) {
    names.push_back("T" + std::to_string(n) + ".OCT");
    measure(names.back(), source, source, {"-o" + std::to_string(n)});
  }
  for (const WideView& wide : wideViews) {
    const ProgramResult result = show(names, std::string(wide.keys) + "xsums{ENTER}e");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const korshow::Table sums = table("SUMS.TXT");
    std::rename((folder.path() / "SUMS.TXT").c_str(), (folder.path() / wide.table).c_str());
    const double position = 10.0 * std::log10(tone) / wide.thirds;
    const int own = static_cast<int>(std::lround(position)) * wide.thirds;
    const int other = own + (position >= std::round(position) ? wide.thirds : -wide.thirds);
    const double ownAt = thirdCentre(own), otherAt = thirdCentre(other);
    const double pair = 10.0 * std::log10(powerOf(valueNear(sums, ownAt, 0)) +
                                          powerOf(valueNear(sums, otherAt, 0)));
    for (std::size_t f = 1; f < names.size(); ++f) {
      const int perDecade = static_cast<int>(fineFractions[f - 1] * 10 / 3);
      const std::vector<BandLine> lines = bandLines(folder.read(names[f]), perDecade);
      const std::string what = names[f] + " " + wide.table + " " + source;
      const double ownSum = valueNear(sums, ownAt, static_cast<int>(f));
      const double otherSum = valueNear(sums, otherAt, static_cast<int>(f));
      EXPECT_NEAR(10.0 * std::log10(powerOf(ownSum) + powerOf(otherSum)), pair, 0.5) << what;
      const int holding = wideBandOfTone(lines, perDecade, wide.thirds);
      if (holding >= 0) {
        EXPECT_NEAR(valueNear(sums, thirdCentre(holding), static_cast<int>(f)),
                    valueNear(sums, thirdCentre(holding), 0), 0.5)
            << what;
      }
      if (wideBandHolding(loudestIndex(lines), perDecade, wide.thirds) < 0) {
        EXPECT_NEAR(ownSum, pair - 3.01, 0.5) << what;
        EXPECT_NEAR(otherSum, pair - 3.01, 0.5) << what;
      }
    }
  }
}

// The edges of the thirds of one decade, on them and 2 % either side; a tone
// at a band's centre and two between centre and edge.
std::vector<double> decadeTones() {
  std::vector<double> tones = {1000.0, 1050.0, 1090.0, 1190.0};
  for (int k = 30; k < 40; ++k) {
    const double edge = std::pow(10.0, (k + 0.5) / 10.0);
    for (double beside : {0.98, 1.0, 1.02}) tones.push_back(edge * beside);
  }
  return tones;
}

INSTANTIATE_TEST_SUITE_P(Decade, KorshowToneSums, ::testing::ValuesIn(decadeTones()),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return "Hz" + std::to_string(static_cast<int>(std::lround(info.param)));
                         });

}  // namespace
