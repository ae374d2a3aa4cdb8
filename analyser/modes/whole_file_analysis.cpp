/*
 * Plays one sound file into the emulated card and turns the recording into a level log, an average
 * spectrum and a table row. analyseWholeFile keeps a fixed order: plug the jack, reset the card,
 * allocate buffers, program the input, build the axis, and only then record. measureFile passes
 * every recorded block from the shared sampleBuffer to the level history and the whole ones to
 * computeSpectrum. The globals soundCard, setup, spectrum and zeroDbVolts carry the state between
 * the steps, so two files cannot be measured at once. Failures come back as text, success as an
 * empty string.
 */
#include "analyser/modes/whole_file_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/level_history.h"
#include "analyser/analysis/level_unit.h"
#include "analyser/analysis/spectrum_computation.h"
#include "analyser/modes/level_log.h"
#include "analyser/modes/spectrum_file_writer.h"
#include "analyser/spectrum_data.h"
#include "platform/replace_file.h"
#include "platform/sound_file_input.h"
#include "soundcard/blaster_env_file.h"
#include "soundcard/calibration_lookup.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/continuous_acquisition.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/mixer_programming.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

// Equal to the number of characters the save dialogue lets the user type for a title.
constexpr std::size_t longestTitle = 61;

// The card the jack is on, as KORSET would have found it.
bool useSoundFileCard() {
  // Starts from an empty configuration so that nothing set for a previous file stays.
  // deriveDspPorts takes no arguments, so the base port has to be in soundCard before it runs, and
  // the version is asked only of a DSP that answered the reset.
  soundCard = SoundCardConfig{};
  soundCard.basePort = soundCard.mixerPort = soundFileCardBase;
  soundCard.dma8 = soundFileCardDma8;
  soundCard.dma16 = soundFileCardDma16;
  deriveDspPorts();
  if (resetDsp() != 1) return false;
  queryDspVersion(soundCard.dspVersion);
  soundCard.powerFloor = powerFloorOf(soundCard.dma16);
  return true;
}

// The line input at 0 dB, calibrated where the card's calibration file has
// that row.
void useLineInput() {
  const CardCapabilities card = cardCapabilities();
  programMixer(card.mixer, MixerInput{false, 0, card.levelStep, false, false});
  setup.inputIsMic = 0;
  setup.inputLevel = 0;
  setup.fileType = 0;
  setup.resultType = ResultType::autopower;
  setup.triggerMode = TriggerMode::spectrum;
  double volts = 1.0;
  // The order of the && chain matters: volts is tested only after the lookup has filled it. If a
  // step fails, calibration stays off and 0 dB counts as 1 V.
  const bool calibrated = checkCalibrationTitle() == 1 && lookupCalibration(0, 0, &volts) == 1 &&
                          usableCalibrationVolts(volts);
  setup.calibrationActive = calibrated ? 1 : 0;
  zeroDbVolts = calibrated ? volts : 1.0;
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The running sum of the whole blocks' band powers, and the average of it.
struct BandAverage {
  // Has room for maxBands, so it is indexed by the same band numbers as spectrum.bandPower, with
  // no shift by firstBand.
  std::vector<double> sum = std::vector<double>(maxBands, 0.0);
  long blocks = 0;
  void add() {
    for (int b = spectrum.firstBand; b < spectrum.bandCount; ++b) sum[b] += spectrum.bandPower[b];
    ++blocks;
  }
  // Averages powers, not decibels. With no block added, the bands get the card's power floor
  // instead of a division by zero.
  void intoSpectrum() const {
    for (int b = spectrum.firstBand; b < spectrum.bandCount; ++b)
      spectrum.averagedPower[b] = blocks ? sum[b] / blocks : soundCard.powerFloor;
  }
};

struct Measured {
  std::uint64_t samples = 0;
  LevelFigures levels;
};

// The two failures are kept apart because analyseWholeFile words them differently.
enum class Recorded { done, cardFailed, logFailed };

// Records the file block by block, writing the log's rows into out as their
// periods end.
Recorded measureFile(const SoundFileOnLine& jack, std::uint64_t samples, const LevelLogSetup& log,
                     std::uint64_t periodSamples, std::FILE* out, Measured& measured) {
  // Reads the band range of the spectrum, so the frequency axis must have been built before.
  LevelHistory history(setup.sampleRate, periodSamples, spectrum.firstBand, spectrum.bandCount);
  if (std::fputs(levelLogHead(log, history, spectrum.bandCentre).c_str(), out) < 0)
    return Recorded::logFailed;
  ContinuousRecording recording;
  if (recording.start(setup.blockSize, setup.sampleRate,
                      [&jack] { jack.waitForStart(ContinuousRecording::startLatencyUs); }) != 0)
    return Recorded::cardFailed;
  BandAverage average;
  bool written = true;
  // written stays false after the first failed write: the && then skips later writes, and the
  // block loop ends. The flush puts finished rows into the file after each block.
  auto writeRows = [&] {
    for (const LevelPeriod& p : history.completed())
      written = written && std::fputs(levelLogRow(log, history, p).c_str(), out) >= 0;
    history.clearCompleted();
    written = written && std::fflush(out) == 0;
  };
  BandEdgeCache edges;
  // With 10000 samples and blocks of 4096, valid is 4096, 4096 and 1808. The last 1808 samples
  // count for the levels but not for the spectrum.
  for (std::uint64_t done = 0; done < samples && written;) {
    // Any result but 0 ends the measurement, lost samples included, unlike in
    // acquireNextWithLevel: here a gap would falsify the log.
    if (recording.nextBlock() != 0) return Recorded::cardFailed;
    const unsigned valid =
        static_cast<unsigned>(std::min<std::uint64_t>(setup.blockSize, samples - done));
    history.measureBlock(sampleBuffer, cardSampleFormat(), valid);
    // A whole block goes into the spectrum; so does the one block of a file
    // shorter than it, which then holds the file's loop.
    const bool whole = valid == setup.blockSize || (done == 0 && valid == samples);
    if (whole) {
      computeSpectrum(edges);
      average.add();
    }
    // Stricter than the test for the average: the single block of a short file goes into the
    // average, but gives the log no band powers.
    history.addBandPowers(valid == setup.blockSize ? spectrum.bandPower : nullptr);
    writeRows();
    done += valid;
  }
  recording.stop();
  // finish may complete a last period, so the rows are written once more after it.
  history.finish();
  writeRows();
  // spectrumFileText is given only a title, so the average has to be in the global spectrum before
  // the caller asks for that text.
  average.intoSpectrum();
  measured.samples = samples;
  measured.levels = history.meter().sinceStart();
  return written ? Recorded::done : Recorded::logFailed;
}

// The columns must stay in the order of wholeFileTableHeader. A recording without a minimum passes
// power 0, and levelInUnit gets the floor power along with it.
std::string tableRow(const std::string& path, const Measured& m, const LevelLogSetup& log) {
  auto level = [&log](double power) { return levelInUnit(power, log.unit, log.floorPower); };
  const LevelFigures& l = m.levels;
  char text[160];
  std::snprintf(text, sizeof text, "\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f",
                static_cast<double>(m.samples) / setup.sampleRate,
                level(powerOfMeanSquare(l.aEquivalent())), level(powerOfMeanSquare(l.afMax)),
                level(l.hasMinimum() ? powerOfMeanSquare(l.afMin) : 0.0),
                level(powerOfPeak(l.cPeak)), level(powerOfMeanSquare(l.zEquivalent())));
  return path + text;
}

}  // namespace

std::string wholeFileTableHeader() {
  return "File\tDuration[s]\tLAeq\tLAFmax\tLAFmin\tLCpeak\tLZeq";
}

// "rec/a.b.wav" gives "a.b". A name whose only dot comes first, such as ".wav", is kept whole, so
// the result does not become empty.
std::string wholeFileBaseName(const std::string& path) {
  const std::string name = fileNameOf(path);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// row is set only when both files are written; an early return leaves it as it was.
std::string analyseWholeFile(const std::string& path, const WholeFileOptions& options,
                             std::string& row) {
  freeSampleBuffers();  // of the PC before this one
  SoundFileOnLine jack;
  const std::string problem = jack.plug(path);
  if (!problem.empty()) return problem;
  if (!useSoundFileCard()) return "the emulated card did not answer";
  allocateSampleBuffers(false);
  useLineInput();
  spectrum.firstBand = 0;
  buildFrequencyAxis();

  // Filled after useLineInput, because the unit and the sensitivity check depend on whether the
  // input turned out calibrated.
  LevelLogSetup log;
  log.started = levelLogTimeNow();
  log.sampleRate = setup.sampleRate;
  log.blockSize = setup.blockSize;
  log.bandsPerDecade = setup.bandsPerDecade;
  log.unit = spectrumLevelUnit();
  if (options.sensitivityMvPerPa > 0) {
    // Pascals need volts: without a calibration the levels are of full scale.
    if (setup.calibrationActive != 1)
      return std::string("--sensitivity needs the input calibrated (") + calibrationFileName() +
             ")";
    log.unit = soundPressureUnit(log.unit, options.sensitivityMvPerPa);
  }
  log.floorPower = soundCard.powerFloor;

  // The length is counted at the card's rate: 22050 frames of a 22050 Hz file become 44100 samples
  // at 44100 Hz. Equal rates take the frame count as it is.
  const std::uint64_t samples =
      jack.rate() == static_cast<int>(setup.sampleRate)
          ? jack.frames()
          : static_cast<std::uint64_t>(
                std::llround(static_cast<double>(jack.frames()) * setup.sampleRate / jack.rate()));
  // 0.1 s at 44100 Hz makes 4410 samples; the lower limit of 1 rules out an empty period.
  const auto periodSamples = static_cast<std::uint64_t>(
      std::max(1LL, std::llround(options.periodSeconds * setup.sampleRate)));
  const std::string name = wholeFileBaseName(path);
  Measured measured;
  // Starts as a log failure, so a log file that cannot even be opened is not reported as a card
  // failure.
  Recorded recorded = Recorded::logFailed;
  const bool logWritten = replaceFileThrough(name + ".LEV", [&](std::FILE* out) {
    recorded = measureFile(jack, samples, log, periodSamples, out, measured);
    return recorded == Recorded::done;
  });
  // Tested before logWritten, since the lambda returns false for a card failure too.
  if (recorded == Recorded::cardFailed) return "the emulated card did not deliver its samples";
  if (!logWritten) return name + ".LEV cannot be written";
  const std::string title = fileNameOf(path).substr(0, longestTitle);
  if (!replaceFile(name + ".OCT", spectrumFileText(title.c_str())))
    return name + ".OCT cannot be written";
  row = tableRow(path, measured, log);
  return "";
}
