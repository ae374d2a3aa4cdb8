// The view line above the legend: whole words where they fit, short words
// where not, then the names shortened around a ~, never more than the room.
#include "korshow/view_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korshow/show.h"

namespace {

// Two files in the difference view to ROOM_LEFT.OCT, A-weighted, in dB SPL
// corrected by MIC1.TXT, as third-octave sums.
std::unique_ptr<Show> longestView() {
  auto show = std::make_unique<Show>();
  show->files.resize(2);
  show->files[0].name = "ROOM_LEFT.OCT";
  show->files[1].name = "K1K.OCT";
  show->view.difference = true;
  show->view.weighting = weightingA;
  show->view.soundPressure = true;
  show->view.sensitivity = 10.0;
  show->view.bandSums = 3;
  show->correction.name = "MIC1.TXT";
  return show;
}

TEST(ViewLine, SaysTheWholeViewWithinTheRoom) {
  const std::string full =
      "A-weighted, difference to ROOM_LEFT.OCT, dB SPL at 10.00 mV/Pa, corrected by MIC1.TXT, "
      "1/3-octave sums of whole bands";
  const std::string shortWords =
      "A-wtd., re ROOM_LEFT.OCT, SPL 10.00 mV/Pa, corr. MIC1.TXT, 1/3 sums (whole)";
  struct Case {
    std::size_t width;
    bool offAxis;
    std::string line;
  };
  const Case cases[] = {
      {200, false, full},
      // Exactly the room: still the whole words.
      {full.size(), false, full},
      {full.size() - 1, false, shortWords},
      {shortWords.size(), false, shortWords},
      {shortWords.size() + 10, true, shortWords + ", off axis"},
      // Names give way a character at a time; one that fits stays whole.
      {shortWords.size() - 1, false,
       "A-wtd., re ROOM_L~T.OCT, SPL 10.00 mV/Pa, corr. MIC1.TXT, 1/3 sums (whole)"},
      {shortWords.size() - 5, false,
       "A-wtd., re ROOM~OCT, SPL 10.00 mV/Pa, corr. MIC1.TXT, 1/3 sums (whole)"},
      {shortWords.size() - 6, false,
       "A-wtd., re ROO~OCT, SPL 10.00 mV/Pa, corr. MIC~TXT, 1/3 sums (whole)"},
      // Down to "A~Z", then cut at the room.
      {20, false, "A-wtd., re R~T, SPL "},
  };
  const std::unique_ptr<Show> show = longestView();
  EXPECT_EQ(viewDescription(*show), full);
  for (const Case& test : cases) {
    const std::string line = viewLine(*show, test.width, test.offAxis);
    EXPECT_EQ(line, test.line) << test.width;
    EXPECT_LE(line.size(), test.width) << test.width;
  }
}

// The words of each view, in full for the table.
TEST(ViewLine, NamesEveryPartOfTheView) {
  struct Case {
    Weighting weighting;
    bool difference, soundPressure;
    double sensitivity;
    const char* correction;
    long bandSums;
    const char* description;
  };
  const Case cases[] = {
      {weightingZ, false, false, 0.0, "", 0, "No weighting (Z)"},
      {weightingC, false, false, 0.0, "", 1, "C-weighted, octave sums of whole bands"},
      // No sound pressure before the sensitivity is known.
      {weightingZ, false, true, 0.0, "MIC1.TXT", 0, "No weighting (Z)"},
      {weightingZ, false, true, 2.5, "", 0, "No weighting (Z), dB SPL at 2.50 mV/Pa"},
      {weightingZ, true, false, 2.5, "MIC1.TXT", 0,
       "No weighting (Z), difference to ROOM_LEFT.OCT"},
  };
  for (const Case& test : cases) {
    const std::unique_ptr<Show> show = longestView();
    show->view.weighting = test.weighting;
    show->view.difference = test.difference;
    show->view.soundPressure = test.soundPressure;
    show->view.sensitivity = test.sensitivity;
    show->view.bandSums = test.bandSums;
    show->correction.name = test.correction;
    EXPECT_EQ(viewDescription(*show), test.description);
  }
  // Impedances: in Ohm, or in percent of the first.
  const std::unique_ptr<Show> show = longestView();
  for (ShownFile& file : show->files) file.impedance = true;
  EXPECT_EQ(viewDescription(*show), "Impedance in percent of ROOM_LEFT.OCT");
  EXPECT_EQ(viewLine(*show, 30, true), "Imp. in % of ROO~OCT, off axis");
  show->view.difference = false;
  EXPECT_EQ(viewDescription(*show), "Impedance in Ohm");
}

}  // namespace
