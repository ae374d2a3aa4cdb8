#include "emulator/bus.h"

#include "emulator/input_levels.h"

std::uint8_t Bus::in(std::uint16_t port) {
  clock.advance(1);
  if (IsaDma::answers(port)) {
    card.catchUp();
    beforeCountRead(port);
    return dma.in(port);
  }
  if (card.answers(port)) return card.in(port);
  if (Speaker::answers(port)) return speaker.in(port, clock.now());
  return 0xFF;
}

void Bus::out(std::uint16_t port, std::uint8_t value) {
  clock.advance(1);
  if (IsaDma::answers(port)) {
    card.catchUp();
    return dma.out(port, value);
  }
  if (card.answers(port)) {
    card.out(port, value);
    if (card.shapesSound(port)) refreshSound();
  } else if (Speaker::answers(port)) {
    speaker.out(port, value);
    refreshSound();
  }
}

void Bus::refreshSound() {
  std::vector<HostTone> tones;
  if (!switchedOff_) {
    // The line output in volts, heard with 1 V as the host's full scale.
    double gain = oplFullLevelVolts * card.mixer().fmOutputGain();
    for (const OplTone& t : card.opl().tones())
      tones.push_back({t.hz, t.amplitude * gain, t.waveform});
    if (speaker.toneHz() > 0) tones.push_back({speaker.toneHz(), speakerLoudness, squareWave});
  }
  bool mayOpen = clock.mode() == ClockMode::real && !switchedOff_;
  if (!mayOpen) audio.close();  // the fast clock never plays
  audio.play(tones, mayOpen, clock);
}

void Bus::switchOff() {
  switchedOff_ = true;
  refreshSound();
  audio.close();
  card.switchOff();
}

// A program waiting for terminal count polls the count register. Real mode
// sleeps until the transfer is done instead of spinning; fast mode jumps
// there after a fixed number of polls. Only at the low byte, so that the
// two bytes of one reading belong together.
void Bus::beforeCountRead(std::uint16_t port) {
  int channel = IsaDma::countRegisterChannel(port);
  if (channel < 0 || !dma.flipFlopAtLow(channel)) return;
  std::uint64_t moment = 0;
  if (!card.terminalCountMoment(channel, moment)) return;
  if (clock.mode() == ClockMode::fast) {
    card.noteCountPoll();
    if (card.countPolls() < fastPollsBeforeJump) return;
  }
  clock.advanceTo(moment);
  card.catchUp();
}
