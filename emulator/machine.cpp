/*
 * Keeps one emulated PC for the whole process and passes the platform layer's calls on to its bus.
 * configureMachine parses the description, builds a new bus aside, plugs in the jack sources and
 * only then swaps it for the running one. Port, clock and heap calls reach the bus through a
 * cached pointer, and the first of them builds a default machine if there is none. Clock mode and
 * idle hook are stored outside the bus, so they carry over to each newly built machine.
 */
#include "emulator/machine.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "emulator/bus.h"
#include "emulator/input_levels.h"
#include "emulator/jack_sources.h"
#include "emulator/live_input.h"
#include "emulator/notices.h"

namespace {

// The bus is built on this memory, so memory is declared first: members are destroyed in reverse
// order, and the bus goes before it.
struct MachineState {
  PhysicalMemory memory;
  std::unique_ptr<Bus> bus;
  ClockMode mode = ClockMode::fast;
  void (*idleHook)() = nullptr;
};

MachineState& state() {
  static MachineState s;
  return s;
}

// The bus of state(), for the port accesses, which are many.
Bus* currentBus = nullptr;

// The machine, built as an sb16 with nothing plugged in if nobody
// configured it.
[[gnu::noinline]] Bus& defaultBus() {
  configureMachine("");
  return *currentBus;
}

Bus& bus() {
  return currentBus ? *currentBus : defaultBus();
}

// True when a jack asks for the list of capture devices ("live:?").
bool asksForCaptureDevices(const CardDescription& description) {
  for (const auto* jack : {&description.line, &description.mic})
    for (const SourceSpec& spec : *jack)
      if (spec.kind == SourceSpec::live && spec.text == "?") return true;
  return false;
}

std::string captureDeviceListing() {
  std::string error, listing;
  for (const std::string& name : hostCaptureDeviceNames(error)) listing += name + "\n";
  return listing;
}

}  // namespace

std::string configureMachine(const std::string& cardDescription) {
  MachineSetup ignored;
  return configureMachine(cardDescription, ignored);
}

std::string configureMachine(const std::string& cardDescription, MachineSetup& setup) {
  CardDescription description;
  // Stands for every early return below that does not set another outcome.
  setup = MachineSetup::badDescription;
  std::string message = parseCardDescription(cardDescription, description);
  if (!message.empty()) return message;
  if (asksForCaptureDevices(description)) {
    setup = MachineSetup::captureDevicesListed;
    return captureDeviceListing();
  }
  auto fresh = std::make_unique<Bus>(description, state().memory);
  std::string error;
  SourceSpec::Kind failed = SourceSpec::silence;
  std::vector<std::string> fellBack;  // the words whose live input gave way
  // The jack's source, or what plays instead of a live input that cannot be opened.
  auto plugged = [&](const std::vector<SourceSpec>& specs, const std::vector<SourceSpec>& fallback,
                     const std::string& word, double fullScaleVolts) {
    auto source = makeJackSource(specs, fullScaleVolts, fresh->card, fresh->clock, error, failed);
    // Only a live input gives way to its fallback; a source of another kind that fails is reported
    // as it is.
    if (source || failed != SourceSpec::live || fallback.empty()) return source;
    std::fprintf(stderr, "KOR_CARD: \"%s\": %s\n", word.c_str(), error.c_str());
    fellBack.push_back(word);
    return makeJackSource(fallback, fullScaleVolts, fresh->card, fresh->clock, error, failed);
  };
  auto jackFailure = [&](const std::string& word) {
    if (failed != SourceSpec::live) return cardWordMessage(word, error);
    setup = MachineSetup::noCaptureDevice;
    return "KOR_CARD: \"" + word + "\": " + error;
  };
  auto line =
      plugged(description.line, description.lineFallback, description.lineWord, lineFullScaleVolts);
  if (!line) return jackFailure(description.lineWord);
  auto mic =
      plugged(description.mic, description.micFallback, description.micWord, micFullScaleVolts);
  if (!mic) return jackFailure(description.micWord);
  fresh->card.plugIn(std::move(line), std::move(mic));
  // Reached only once both jacks have a source, so a failed attempt leaves the earlier notices
  // alone.
  forgetMachineNotices();
  // The notice names what follows the first '|': "live:x|y" gives "y". Without a '|', npos + 1
  // wraps to 0 and the whole word is shown.
  for (const std::string& word : fellBack)
    machineNotice("no capture device: measuring " + word.substr(word.find('|') + 1) + " instead");
  fresh->clock.setMode(state().mode);
  fresh->clock.setIdleHook(state().idleHook);
  fresh->clock.reset();
  // The old bus is switched off while it still exists; the assignment below destroys it, and
  // currentBus must then be set anew.
  if (state().bus) machineSwitchOff();
  state().memory.clear();
  state().bus = std::move(fresh);
  setup = MachineSetup::ready;
  currentBus = state().bus.get();
  return "";
}

void setClockMode(ClockMode mode) {
  // Stored before bus() is called, because that call may build the default machine, which takes
  // its mode from here.
  state().mode = mode;
  bus().clock.setMode(mode);
  bus().refreshSound();
}

ClockMode clockMode() {
  return state().mode;
}

std::uint64_t emulatedMicroseconds() {
  return bus().clock.now();
}

void advanceEmulatedTime(std::uint64_t us) {
  bus().clock.advance(us);
}

void setMachineIdleHook(void (*hook)()) {
  state().idleHook = hook;
  bus().clock.setIdleHook(hook);
}

void machineSwitchOff() {
  // Asks state() rather than bus(), so that switching off never builds a machine.
  if (state().bus) state().bus->switchOff();
}

std::uint8_t machinePortIn(std::uint16_t port) {
  return bus().in(port);
}
void machinePortOut(std::uint16_t port, std::uint8_t value) {
  bus().out(port, value);
}
void machineDelayMs(unsigned ms) {
  bus().delay(ms);
}

bool machineAudioOutputOpen() {
  return bus().audio.isOpen();
}

std::uint8_t* emulatedMemory() {
  // Brings the card up to the present before the memory is looked at; call again after time has
  // passed.
  bus().card.catchUp();
  return bus().memory.data();
}

std::uint32_t allocateConventionalMemory(std::size_t bytes) {
  return bus().heap.allocate(bytes);
}
void releaseConventionalMemory(std::uint32_t physical) {
  bus().heap.release(physical);
}
