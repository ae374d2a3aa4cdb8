// KORSET's beep as the host's sound output plays it in the real clock,
// through SDL's disk driver, which writes what is played to a file.
#include "korset/beep.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "emulator/machine.h"

namespace {

TEST(Beep, SoundsForATenthOfASecondAtTheHostsOutput) {
  const auto output =
      std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_beep.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  ASSERT_EQ(configureMachine(""), "");
  setClockMode(ClockMode::real);
  beep();
  machineSwitchOff();
  setClockMode(ClockMode::fast);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(output, std::ios::binary);
  std::vector<float> played;
  float v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) played.push_back(v);
  std::filesystem::remove(output);
  // The square wave is never 0 while it sounds: one run of loud samples,
  // 4410 of them at 44100 Hz, give or take what the real clock oversleeps.
  std::size_t first = played.size(), last = 0, loud = 0;
  for (std::size_t k = 0; k < played.size(); ++k) {
    if (std::fabs(played[k]) < 0.1f) continue;
    first = std::min(first, k);
    last = k;
    ++loud;
  }
  ASSERT_GT(loud, 0u) << played.size() << " samples played";
  EXPECT_EQ(last - first + 1, loud) << "no gap in the tone";
  EXPECT_NEAR(static_cast<double>(loud), 4410.0, 88.0);
}

}  // namespace
