// KORVAN as a real analyser of the computer's audio input: SDL's disk audio
// driver stands in for the sound device and plays a 1 kHz sine into the
// card's line input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace {

// Twenty seconds of a 1 kHz sine of the given peak: 16-bit mono at 44100 Hz,
// the format the live input asks the device for.
void writeCaptureFile(const std::string& path, double peak) {
  std::vector<std::int16_t> samples(20 * 44100);
  for (std::size_t k = 0; k < samples.size(); ++k)
    samples[k] = static_cast<std::int16_t>(
        std::lround(peak * std::sin(2 * std::numbers::pi * 1000.0 * k / 44100)));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

TEST(KorvanLiveInput, MeasuresTheToneThatArrivesAtTheAudioInput) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=4\r\n");
  const std::string capture = (folder.path() / "capture.raw").string();
  // Peak 16384 of 32768 at 0 dB: half full scale, -6.02 dB.
  writeCaptureFile(capture, 16384);

  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {},
                                            {{"KOR_CARD", "sb16 line=live"},
                                             {"KOR_CLOCK", "real"},
                                             {"SDL_AUDIODRIVER", "disk"},
                                             {"SDL_DISKAUDIOFILEIN", capture},
                                             {"SDL_DISKAUDIOFILE", "/dev/null"},
                                             {"KOR_KEYS", " s{WAIT:2500}{SNAP:live.png}en"}});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  PngImage image;
  ASSERT_TRUE(readPngImage((folder.path() / "live.png").string(), image));
  // The readout field at (93, 32), left/bottom: black text on the panel.
  const std::string readout = pictureTextAt(
      [&](int x, int y) { return image.at(x, y) == paletteColor(0) ? 0 : 7; }, 93, 24, 60, 0);
  // "Max: %+6.2f dBrel @ %5.0f Hz  Avg: ..."
  ASSERT_EQ(readout.substr(0, 5), "Max: ") << readout;
  EXPECT_EQ(readout.substr(12, 17), "dBrel @  1000 Hz ") << readout;
  const double maxDb = std::stod(readout.substr(5, 6));
  EXPECT_NEAR(maxDb, -6.02, 0.1) << readout;
}

}  // namespace
