/*
 * Queries the DSP's version and judges it. checkDspVersion has to run first: it stores the value
 * in soundCard.dspVersion and also in probing.reportedDspVersion, which currentDspVersion falls
 * back on when a later query goes unanswered. checkCardType then compares the stored version with
 * the card type.
 */
#include "korset/dsp_version_check.h"

#include "korset/probing.h"
#include "korset/setup_screens.h"
#include "platform/console.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"

static constexpr int hintRow = 22;

namespace {

// The DSP's version; false, and 0.0, when it does not answer the query in
// time, so that no stray byte passes for a version.
bool askDspVersion(double& version) {
  const bool answered = queryDspVersion(version);
  if (!answered) version = 0.0;
  return answered;
}

}  // namespace

double currentDspVersion() {
  double version;
  return askDspVersion(version) ? version : probing.reportedDspVersion;
}

void checkDspVersion() {
  const bool silent = !askDspVersion(soundCard.dspVersion);
  probing.reportedDspVersion = soundCard.dspVersion;
  if (soundCard.dspVersion >= 1.0 && soundCard.dspVersion < 5.0) {
    showSetTo(dspVersionRow, "%4.2f", soundCard.dspVersion);
    return;
  }
  showRemark(dspVersionRow, "no valid DSP_version value (%4.2f) found!\n", soundCard.dspVersion);
  // A version that came but lies outside the range, such as 0.5, gets the remark alone; the hint
  // is for no answer at all.
  if (silent) {
    consoleGoto(1, hintRow);
    consolePrintf("The DSP at %x hex answers the reset but not the version query!",
                  soundCard.basePort);
  }
  haltSetup();
}

// Types 1 and 3 both leave out 2.0 itself, so a DSP reporting exactly 2.0 agrees with neither.
bool cardTypeConsistent(std::uint8_t cardType, double dspVersion) {
  switch (cardType) {
    case 1:
      return dspVersion >= 1.0 && dspVersion < 2.0;
    case 3:
      return dspVersion > 2.0 && dspVersion < 3.0;
    case 6:
      return dspVersion >= 4.0;
    default:
      return true;
  }
}

void checkCardType() {
  if (cardTypeConsistent(probing.cardType, soundCard.dspVersion))
    showRemark(dspVersionRow, "value consistent with soundcard type!");
  else
    showRemark(dspVersionRow, "value inconsistent with soundcard type!");
}
