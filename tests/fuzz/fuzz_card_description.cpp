// A KOR_CARD description: parsed, and when it parses, the card built and a
// stretch of each jack's signal taken through the converter. Live inputs
// are left out (they open the host's audio devices).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/bus.h"
#include "emulator/card_description.h"
#include "emulator/converter.h"
#include "emulator/jack_sources.h"
#include "emulator/machine.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

bool usesLiveInput(const CardDescription& description) {
  for (const auto* jack : {&description.line, &description.mic}) {
    for (const SourceSpec& spec : *jack) {
      if (spec.kind == SourceSpec::live) return true;
    }
  }
  return false;
}

// Some of the jack's volts at two moments and two rates, as both converters
// turn them into samples.
void sampleJack(const std::vector<SourceSpec>& specs, Bus& bus) {
  std::string error;
  SourceSpec::Kind failed{};
  auto source = makeJackSource(specs, 1.0, bus.card, bus.clock, error, failed);
  if (!source) return;
  std::vector<double> volts(256);
  for (ExactRate rate : {ExactRate{44100, 1}, ExactRate{1000000, 256}}) {
    for (std::uint64_t start : {0, 1000500000}) {
      source->beginRecording(rate.hz());
      source->render({start, rate}, volts.size(), volts.data());
      for (double v : volts) {
        convertSample(v, true, true);
        convertSample(v, false, false);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  setClockMode(ClockMode::fast);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CardDescription description;
  if (!parseCardDescription(text, description).empty() || usesLiveInput(description)) return 0;
  PhysicalMemory memory;
  Bus bus(description, memory);
  sampleJack(description.line, bus);
  sampleJack(description.mic, bus);
  return 0;
}
