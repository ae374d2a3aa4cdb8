// The comparison workflow end to end: three tones measured and saved by
// KORVAN, marked in KORPICK, and shown by KORSHOW through disp.bat: the
// curves, the legend, the cursor readout and the exported table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/scenarios/korshow_fixture.h"

namespace {

using korshow::tones;

class KorshowComparison : public korshow::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    measureTones();
    pickAll({tones[0].name, tones[1].name, tones[2].name});
  }
};

struct Peak {
  int column = -1;
  int row = 1000;
};

// The highest pixel of colour inside the plot.
Peak peakOf(const PngImage& image, int color) {
  Peak peak;
  for (int y = 34; y <= 374 && peak.column < 0; ++y) {
    for (int x = 45; x <= 547; ++x) {
      if (image.at(x, y) == paletteColor(color)) {
        peak = {x, y};
        break;
      }
    }
  }
  return peak;
}

int toneColumn(double frequency) {
  return 45 +
         static_cast<int>(std::log10(frequency / 8.91251) * 502 / std::log10(22387.2 / 8.91251));
}

TEST_F(KorshowComparison, EachCurvePeaksAtItsToneTheLouderHigher) {
  ASSERT_EQ(folder.read("disp.bat"), "KORSHOW   K1K.OCT       K100.OCT      K5K.OCT     ");
  const ProgramResult result = showDispBat("{SNAP:show.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const PngImage image = snapshot("show.png");
  Peak peaks[3];
  for (int f = 0; f < 3; ++f) {
    peaks[f] = peakOf(image, korshow::toneColors[f]);
    EXPECT_NEAR(peaks[f].column, toneColumn(tones[f].band), 2) << tones[f].name;
  }
  // 0.3 V above 0.1 V above 0.03 V.
  EXPECT_LT(peaks[0].row, peaks[1].row);
  EXPECT_LT(peaks[1].row, peaks[2].row);
  // The plot's frame in the accent colour; the cursor grey over the plot's
  // height at the lowest band, under the curves.
  for (const auto& [x, y] : {std::pair{44, 200}, {548, 200}, {300, 33}, {300, 375}})
    EXPECT_EQ(image.at(x, y), paletteColor(2)) << x << "," << y;
  int cursorRows = 0;
  for (int x = toneColumn(39.81) - 1; x <= toneColumn(39.81) + 1; ++x) {
    int rows = 0;
    for (int y = 34; y <= 374; ++y) rows += image.at(x, y) == paletteColor(7);
    cursorRows = std::max(cursorRows, rows);
  }
  EXPECT_GT(cursorRows, 300);
  // Seven divisions of 20 dB (0 .. -140): six dotted grid rows inside.
  int gridRows = 0;
  for (int y = 35; y < 374; ++y) {
    int dots = 0;
    for (int x = 45; x <= 547; ++x) dots += image.at(x, y) == paletteColor(2);
    gridRows += dots > 50;
  }
  EXPECT_EQ(gridRows, 6);
  for (int f = 0; f < 3; ++f) {
    // The swatch: the curve's colour on black, in the rows of its legend text.
    const int y = korshow::legendRow(f);
    EXPECT_EQ(image.at(10, y - 4), paletteColor(korshow::toneColors[f])) << f;
    for (int edge : {y - 9, y}) EXPECT_EQ(image.at(10, edge), paletteColor(7)) << f;
    for (int inside : {y - 8, y - 1}) EXPECT_EQ(image.at(10, inside), paletteColor(0)) << f;
    for (int x : {1, 20}) EXPECT_EQ(image.at(x, y - 4), paletteColor(7)) << f << "," << x;
    for (int x : {2, 3, 18, 19}) EXPECT_EQ(image.at(x, y - 4), paletteColor(0)) << f << "," << x;
    const std::string row = panelText(image, korshow::legendX, korshow::legendRow(f), 40);
    EXPECT_EQ(row.substr(0, 14), std::string(f == 0 ? ">" : " ") +
                                     (std::string(tones[f].name) + "     ").substr(0, 12) + " ")
        << row;
  }
  // The title has the room up to the setup, which ends at the right edge.
  const std::string first = panelText(image, korshow::legendX, korshow::legendRow(0), 77);
  EXPECT_EQ(first.substr(14, 14), "sine:1000:0.3 ") << first;
  EXPECT_EQ(first.substr(77 - 38), "44100  4096 1/6  Hanning  dB  -7.4 dB ") << first;
  EXPECT_EQ(panelText(image, 45, 32, 4), "[dB]");
  // The readout's field: black for 62 characters from x 117, on the panel.
  for (const auto& [x, color] : {std::pair{116, 7}, {117, 0}, {613, 0}, {614, 7}})
    EXPECT_EQ(image.at(x, 27), paletteColor(color)) << x;
  EXPECT_EQ(panelText(image, 12, 12, 61),
            "KORSHOW: SPECTRUM FILES OF THE 1/n-OCTAVE REAL-TIME-ANALYZER ");
  // Under the title a rule across the screen.
  for (int x : {0, 320, 639}) EXPECT_EQ(image.at(x, 15), paletteColor(0)) << x;
  // The panel reaches every edge of the screen.
  for (const auto& [x, y] : {std::pair{0, 200}, {639, 200}, {639, 1}, {320, 0}})
    EXPECT_EQ(image.at(x, y), paletteColor(7)) << x << "," << y;
}

TEST_F(KorshowComparison, ExportedTableHoldsTheFilesValues) {
  const ProgramResult result = showDispBat("xplain{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table table = this->table("PLAIN.TXT");
  EXPECT_EQ(table.header,
            (std::vector<std::string>{"Frequency [Hz]", "K1K.OCT", "K100.OCT", "K5K.OCT"}));
  EXPECT_EQ(table.view, "No weighting (Z)");
  // The three files share their grid: every band line of each is in the
  // table, with its value.
  for (int f = 0; f < 3; ++f) {
    const auto bands = korshow::bandLinesOf(folder.read(tones[f].name));
    ASSERT_EQ(bands.size(), table.rows.size());
    for (std::size_t b = 0; b < bands.size(); ++b) {
      EXPECT_DOUBLE_EQ(std::strtod(table.rows[b][0].c_str(), nullptr),
                       std::strtod(bands[b][0].c_str(), nullptr));
      EXPECT_EQ(table.rows[b][f + 1], bands[b][1]) << tones[f].name << " " << bands[b][0];
    }
  }
}

// The cursor starts at the lowest band; the readout gives every curve's
// value there, as the table has it.
TEST_F(KorshowComparison, CursorReadoutFollowsTheKeys) {
  const ProgramResult result = showDispBat(
      "{SNAP:home.png}{RIGHT}{RIGHT}{SNAP:right.png}{LEFT}{SNAP:left.png}"
      "{END}{SNAP:end.png}{RIGHT}{SNAP:beyond.png}{HOME}{SNAP:back.png}{LEFT}{SNAP:below.png}"
      "xT{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table table = this->table("T.TXT");
  ASSERT_GT(table.rows.size(), 3u);
  auto readoutOf = [](const std::vector<std::string>& row) {
    char text[128];
    int length =
        std::snprintf(text, sizeof text, "%7.1f Hz:", std::strtod(row[0].c_str(), nullptr));
    for (std::size_t f = 1; f < row.size(); ++f)
      length += std::snprintf(text + length, sizeof text - length, " %7s", row[f].c_str());
    return (std::string(text) + std::string(62, ' ')).substr(0, 62);
  };
  const std::size_t last = table.rows.size() - 1;
  // The cursor stops at either end.
  const std::pair<const char*, std::size_t> expected[] = {
      {"home.png", 0},      {"right.png", 2}, {"left.png", 1}, {"end.png", last},
      {"beyond.png", last}, {"back.png", 0},  {"below.png", 0}};
  for (const auto& [name, band] : expected)
    EXPECT_EQ(korshow::readout(snapshot(name)), readoutOf(table.rows[band])) << name;
  // Each value in its curve's colour, the frequency in grey.
  const PngImage home = snapshot("home.png");
  for (int f = 0; f < 3; ++f)
    EXPECT_EQ(korshow::readoutColor(home, f), korshow::toneColors[f]) << f;
  int grey = 0, other = 0;
  for (int x = 117; x < 117 + 8 * 11; ++x) {
    for (int y = 24; y < 32; ++y) {
      if (home.at(x, y) == paletteColor(0)) continue;
      ++(home.at(x, y) == paletteColor(7) ? grey : other);
    }
  }
  EXPECT_GT(grey, 20);
  EXPECT_EQ(other, 0);
}

// The axis is fitted to the curves (0 .. -140 dB for tones over a floor
// near -130 dB) and follows KORVAN's lower-limit steps; up and down shift it
// by a division. The frequency axis keeps its labels, each centred on its
// frequency's column.
TEST_F(KorshowComparison, AxisFollowsTheYScaleKeys) {
  const ProgramResult result = showDispBat(
      "{SNAP:fit.png}+{SNAP:plus.png}--{SNAP:minus.png}{UP}{SNAP:up.png}{DOWN}{DOWN}{SNAP:down.png}"
      "e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  struct Case {
    const char* snapshot;
    const char* top;
    const char* bottom;
  };
  const Case cases[] = {{"fit.png", "   0", "-140"},
                        {"plus.png", "   0", "-120"},
                        {"minus.png", "   0", "-140"},
                        {"up.png", "  20", "-120"},
                        {"down.png", " -20", "-160"}};
  for (const Case& test : cases) {
    const PngImage image = snapshot(test.snapshot);
    EXPECT_EQ(panelText(image, 10, 42, 4), test.top) << test.snapshot;
    EXPECT_EQ(panelText(image, 10, 374, 4), test.bottom) << test.snapshot;
    EXPECT_EQ(panelText(image, 45, 386, 2), "10") << test.snapshot;
    EXPECT_EQ(panelText(image, 547 - 32, 386, 4), "[Hz]") << test.snapshot;
    const std::pair<double, std::string> labels[] = {{20, "20"},    {50, "50"},    {100, "100"},
                                                     {200, "200"},  {500, "500"},  {1000, "1k0"},
                                                     {2000, "2k0"}, {5000, "5k0"}, {10000, "10k"}};
    for (const auto& [frequency, text] : labels) {
      const int n = static_cast<int>(text.size());
      EXPECT_EQ(panelText(image, toneColumn(frequency) - 4 * n, 386, n), text) << test.snapshot;
    }
  }
}

// A click in the plot moves the cursor to the band of the cursor's curve
// nearest to the column (the lowest and highest bands at the plot's
// corners); a click outside the plot does nothing. The wheel
// shifts the axis as Up and Down do, a division per notch.
TEST_F(KorshowComparison, MouseMovesTheCursorAndShiftsTheAxis) {
  // A 1/3-octave file of three bands beside the 1/6-octave tone.
  const std::string third = korshow::autopowerFile(
      "Thirds", "1/3", {"100.0\t-40.00\t0.00", "1000\t-30.00\t0.00", "10000\t-50.00\t0.00"});
  folder.write("THIRD.OCT", third);
  auto click = [](double frequency, int y) {
    return "{CLICK:" + std::to_string(toneColumn(frequency)) + ":" + std::to_string(y) + "}";
  };
  // 1100 Hz lies nearer the 1/6-octave band of 1122 Hz than that of 1000 Hz.
  const ProgramResult result =
      show({tones[0].name, "THIRD.OCT"},
           click(1000.0, 200) + "{SNAP:at1000.png}" + click(1100.0, 100) + "{SNAP:at1122.png}" +
               click(400.0, 450) + "{SNAP:below.png}" + click(400.0, 20) + "{SNAP:above.png}" +
               "{CLICK:45:34}{SNAP:corner.png}{CLICK:547:374}{SNAP:farcorner.png}" + "{TAB}" +
               click(1100.0, 300) + "{SNAP:third.png}" + click(3000.0, 300) + "{SNAP:third3k.png}" +
               click(20000.0, 300) + "{SNAP:third20k.png}" +
               "{HOME}{SNAP:fit.png}{UP}{SNAP:up.png}{DOWN}{DOWN}{SNAP:down.png}{UP}"
               "{WHEEL:1}{SNAP:wheelup.png}{WHEEL:-2}{SNAP:wheeldown.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  struct Case {
    const char* snapshot;
    const char* frequency;
  };
  const Case cases[] = {{"at1000.png", " 1000.0 Hz:"},
                        {"at1122.png", " 1122.0 Hz:"},
                        {"below.png", " 1122.0 Hz:"},
                        {"above.png", " 1122.0 Hz:"},
                        // The plot's corners, its frame included: the lowest and highest bands.
                        {"corner.png", "   39.8 Hz:"},
                        {"farcorner.png", "19953.0 Hz:"},
                        {"third.png", " 1000.0 Hz:"},
                        {"third3k.png", " 1000.0 Hz:"},
                        {"third20k.png", "10000.0 Hz:"}};
  for (const Case& test : cases)
    EXPECT_EQ(korshow::readout(snapshot(test.snapshot)).substr(0, 11), test.frequency)
        << test.snapshot;
  auto labels = [&](const char* name) {
    const PngImage image = snapshot(name);
    return panelText(image, 10, 42, 4) + "/" + panelText(image, 10, 374, 4);
  };
  EXPECT_NE(labels("up.png"), labels("fit.png"));
  EXPECT_EQ(labels("wheelup.png"), labels("up.png"));
  EXPECT_EQ(labels("wheeldown.png"), labels("down.png"));
}

}  // namespace
