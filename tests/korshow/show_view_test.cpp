// Which files the sound-pressure view applies to.
#include "korshow/show_view.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Calibrated files only, and only with a sensitivity above 0 (a calibrator
// curve of no power gives none).
TEST(ShowView, SoundPressureNeedsACalibratedFileAndASensitivity) {
  struct Case {
    bool soundPressure;
    double sensitivity;
    bool calibrated, inSoundPressure;
  };
  const Case cases[] = {
      {true, 10.0, true, true}, {true, 10.0, false, false}, {false, 10.0, true, false},
      {true, 0.0, true, false}, {true, 0.001, true, true},
  };
  for (const Case& test : cases) {
    auto show = std::make_unique<Show>();
    show->files.resize(1);
    show->files[0].calibrated = test.calibrated;
    show->view.soundPressure = test.soundPressure;
    show->view.sensitivity = test.sensitivity;
    EXPECT_EQ(inSoundPressure(*show, 0), test.inSoundPressure)
        << test.soundPressure << " " << test.sensitivity << " " << test.calibrated;
  }
}

}  // namespace
