#include "emulator/bus.h"

#include "emulator/input_levels.h"

std::uint8_t Bus::inElsewhere(std::uint16_t port) {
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

// The second of two polls in a row on a single transfer: the program spins,
// and its polls up to the jump would find the transfer still running. They
// are played out at once, the card rendering at each of their moments what
// their reads would have had it render, and the jump follows. A transfer
// that ends within them is left to the polls themselves.
void Bus::skipSpinningPolls(int channel) {
  std::uint64_t moment = 0;
  card.terminalCountMoment(channel, moment);
  const std::uint64_t lastPoll =
      clock.now() + countPollMicroseconds * (fastPollsBeforeJump - card.countPolls());
  if (moment <= lastPoll) return;
  card.catchUpStepwise(lastPoll);
  clock.advanceTo(lastPoll);
  jumpToTerminalCount(channel);
}

void Bus::jumpToTerminalCount(int channel) {
  std::uint64_t moment = 0;
  card.terminalCountMoment(channel, moment);
  clock.advanceTo(moment);
  card.catchUp();
}
