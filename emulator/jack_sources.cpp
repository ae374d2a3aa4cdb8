/*
 * Turns a jack's list of source descriptions into one signal. The parts are built in the list's
 * order, and the first that fails ends the work; a single part is handed back as it is, several
 * are wrapped so that their voltages add.
 */
#include "emulator/jack_sources.h"

#include "emulator/live_input.h"
#include "emulator/signal_generators.h"
#include "emulator/sound_file_source.h"

namespace {

// The card's own line output, cabled back into an input.
class LineOutputSource : public SignalSource {
 public:
  explicit LineOutputSource(const Card& card) : card_(card) {}
  // The start goes to the card in seconds, so alikeInAnyPieces keeps its default of false.
  void render(const SampleMoments& at, std::size_t n, double* volts) override {
    card_.renderLineOutput(at.startSeconds(), at.rate.hz(), n, volts);
  }

 private:
  // Held by reference: the card must outlive this source.
  const Card& card_;
};

// Only file and live sources use fullScaleVolts and error; the generators take their level from
// spec.
std::unique_ptr<SignalSource> makeOne(const SourceSpec& spec, double fullScaleVolts,
                                      const Card& card, EmulatedClock& clock, std::string& error) {
  switch (spec.kind) {
    case SourceSpec::silence:
      return makeSilence();
    case SourceSpec::sine:
      return makeSine(spec.hz, spec.rmsVolts);
    case SourceSpec::square:
      return makeSquare(spec.hz, spec.rmsVolts);
    case SourceSpec::whiteNoise:
      return makeWhiteNoise(spec.rmsVolts);
    case SourceSpec::pinkNoise:
      return makePinkNoise(spec.rmsVolts);
    case SourceSpec::lineout:
      return std::make_unique<LineOutputSource>(card);
    case SourceSpec::file:
      return SoundFileSource::open(spec.text, fullScaleVolts, error);
    case SourceSpec::live:
      return LiveInput::open(spec.text, fullScaleVolts, clock, error);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<SignalSource> makeJackSource(const std::vector<SourceSpec>& specs,
                                             double fullScaleVolts, const Card& card,
                                             EmulatedClock& clock, std::string& error,
                                             SourceSpec::Kind& failed) {
  std::vector<std::unique_ptr<SignalSource>> parts;
  for (const SourceSpec& spec : specs) {
    auto part = makeOne(spec, fullScaleVolts, card, clock, error);
    if (!part) {
      // Written only on failure; the parts already built are destroyed on return.
      failed = spec.kind;
      return nullptr;
    }
    parts.push_back(std::move(part));
  }
  // An empty list goes on to SummedSource, which then renders 0 volts.
  if (parts.size() == 1) return std::move(parts.front());
  return std::make_unique<SummedSource>(std::move(parts));
}
