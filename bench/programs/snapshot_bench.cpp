// What a snapshot costs: the encoding of a measured screen in the process,
// and a {SNAP:...} of the program (a run with 40 snapshots against the same
// run without, per snapshot). With KOR_BENCH_BASELINE the program's cost is
// also measured for the baseline build, alternately, and reported as
// baseline_ms and speedup.
#include <filesystem>

#include "bench/programs/korvan_runs.h"
#include "platform/graphics.h"
#include "platform/png_snapshot.h"
#include "tests/support/common/png_image.h"

namespace {

constexpr int snapshots = 40;
const KorvanRun measuring{"sb16 line=noise:pink:0.1", {"-f44", "-b1"}};
const std::string measureKeys = " s{WAIT:1000}s{WAIT:100}";

// The screen of a measurement as colour indices, from a snapshot of it.
std::vector<std::uint8_t> measuredScreen(benchmark::State& state, const WorkFolder& folder) {
  runSeconds(state, folder, KORVAN_BIN, measuring, measureKeys + "{SNAP:screen.png}en");
  PngImage image;
  std::vector<std::uint8_t> indices(screenWidth * screenHeight, 0);
  if (!readPngImage((folder.path() / "screen.png").string(), image)) return indices;
  for (std::size_t i = 0; i < indices.size() && i < image.pixels.size(); ++i)
    for (int c = 0; c < 16; ++c)
      if (paletteColor(c) == image.pixels[i]) indices[i] = static_cast<std::uint8_t>(c);
  return indices;
}

void snapshotEncoding(benchmark::State& state) {
  WorkFolder folder;
  prepareFolder(folder);
  const std::vector<std::uint8_t> screen = measuredScreen(state, folder);
  const std::string path = (folder.path() / "out.png").string();
  for (auto _ : state) {
    if (!writePngSnapshot(path, screen.data(), screenWidth, screenHeight, paletteColor))
      state.SkipWithError("snapshot not written");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void snapshotInProgram(benchmark::State& state) {
  WorkFolder folder;
  prepareFolder(folder);
  std::string withSnapshots = measureKeys;
  for (int i = 0; i < snapshots; ++i) withSnapshots += "{SNAP:s" + std::to_string(i) + ".png}";
  const std::vector<double> best = bestCosts(state, [&](const std::string& program) {
    const double plain = runSeconds(state, folder, program, measuring, measureKeys + "en");
    const double snapping = runSeconds(state, folder, program, measuring, withSnapshots + "en");
    return (snapping - plain) / snapshots;
  });
  state.counters["ms"] = best[0] * 1e3;
  if (best.size() > 1) {
    state.counters["baseline_ms"] = best[1] * 1e3;
    state.counters["speedup"] = best[1] / best[0];
  }
}

}  // namespace

BENCHMARK(snapshotEncoding)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshotInProgram)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
