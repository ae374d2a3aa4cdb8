// What a whole picture costs the window from 1x to 4x: the 640 x 480
// picture scaled sharply into a window-sized buffer (a resize, a mode
// switch, an uncovered window; a measurement redraws only what changed).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sharp_scale.h"

namespace {

void BM_SharpScaleWholePicture(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
  std::vector<std::uint8_t> picture(screenWidth * screenHeight);
  // A grid of one-pixel lines on black, as the plot's.
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x)
      picture[y * screenWidth + x] = (x % 40 == 0 || y % 30 == 0) ? 7 : (x * y) % 3 == 0 ? 14 : 0;
  std::uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = paletteColor(i);
  const ScaleTaps columns = sharpScaleTaps(width, screenWidth);
  const ScaleTaps rows = sharpScaleTaps(height, screenHeight);
  std::vector<std::uint32_t> out(std::size_t(width) * height);
  for (auto _ : state) {
    for (int y = 0; y < height; ++y)
      drawScaledRow(picture.data(), screenWidth, palette, columns, rows, y, 0, width - 1,
                    out.data() + std::size_t(y) * width);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_SharpScaleWholePicture)->Arg(640)->Arg(960)->Arg(1280)->Arg(1366)->Arg(2560);

}  // namespace
