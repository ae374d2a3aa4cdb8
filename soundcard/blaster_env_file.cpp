/*
 * Turns the settings in soundCard into the text of BLASTER.ENV and back. Writing joins comment
 * lines, the card table and five value lines into one string for replaceFile. Reading demands the
 * known first line, skips lines that start with '#' and stores the values by their labels. Ports
 * and DMA channels are checked before the DSP ports are derived and the DSP is reset. A failure
 * while reading ends the program, so the caller goes on only after a successful reset.
 */
#include "soundcard/blaster_env_file.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/bounded_file.h"
#include "platform/console.h"
#include "platform/dos_name.h"
#include "platform/host.h"
#include "platform/replace_file.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/card_table.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/scan_pattern.h"
#include "soundcard/sound_card_config.h"

namespace {

const char* const configFileName = "BLASTER.ENV";
const char* const firstLine = "# This file was created by KORSET";
const char* const rerunRemedy =
    "Please check content of BLASTER.ENV and/or run program KORSET again!";

// Comment lines before the card table.
const char* const commentLinesBeforeTable[] = {
    firstLine,
    "# This information is encoded from the blaster environment variable",
    "# (or evaluated automatically) and checked by KORSET",
    "# In general the BLASTER environment variable is set by the DOS-command:",
    "#",
    "# SET BLASTER=A220 D1 H5 I5 M220 P330 T6",
    "#",
    "# with: A - base adress (hex) , e.g. 220  -> essential input",
    "#       D - low  DMA  (8bit)  , e.g. 1    -> essential input for  8-bit sampling",
    "#       H - high DMA (16bit)  , e.g. 5    -> essential input for 16-bit sampling",
    "#       I - interrupt-vector  , e.g. 5    -> not used by KORVAN",
    "#       M - mixer adress (hex), e.g. 220  -> essential; if not given assumed to be equal to A",
    "#       P - MIDI adress (hex) , e.g. 300  -> not used by KORVAN",
    "#       T - soundcard type    , e.g. 6    -> optional (inconsistency check with DSP_version)",
    "#",
    "# General info about soundcards",
    "#",
};

// Comment lines after the card table.
const char* const commentLinesAfterTable[] = {
    "#",
    "# PLEASE DO NOT CHANGE THE EXPRESSIONS BELOW MANUALLY (the system might crash!)",
    "# (all lines starting with a '#' are regarded as comment lines!)",
    "# EXCEPTION:",
    "# By modifying the DSP-version the soundcard and mixer type can be adjusted",
    "# (this may resolve some mixer incompatibilities):",
    "#"};

// The five value lines, in the order the reader tries them.
enum ValueLine { baseLine, mixerLine, versionLine, dma8Line, dma16Line };
// Indexed by ValueLine, so both must keep the same order. writeSoundCardConfig spells the same
// labels in its own format string; a label changed in one place has to change in the other.
const char* const valuePatterns[] = {"Baseadress  (hex) : %x", "Mixeradress (hex) : %x",
                                     "DSP-version       : %lf", "Low-DMA   ( 8bit) : %d",
                                     "High-DMA  (16bit) : %d"};

constexpr int lineBufferSize = 120;

// One piece of a line as a text-mode read into a 120-character buffer gives
// it: at most 119 characters, the line end kept as '\n' (CR LF or LF alone).
// Returns false at the end of the file.
bool readLinePiece(std::FILE* file, char (&buffer)[lineBufferSize]) {
  int length = 0;
  // A longer line comes back in several pieces, and readValueLines counts each as a line. The rest
  // of a long comment line need not start with '#' and would be tried as a value, so written
  // comment lines must stay within 118 characters plus the line end.
  while (length < lineBufferSize - 1) {
    int c = std::fgetc(file);
    if (c == EOF) break;
    // A CR and the LF after it become one '\n'. Before any other byte the CR stays an ordinary
    // character, and the byte read ahead goes back to the file so that it is not lost.
    if (c == '\r') {
      int next = std::fgetc(file);
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        std::ungetc(next, file);
      }
    }
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[length] = '\0';
  // A blank line gives '\n' and length 1, so it does not pass for the end of the file. A last line
  // without a line end is still returned.
  return length > 0;
}

bool storeValueLine(const char* line) {
  for (int pattern = baseLine; pattern <= dma16Line; ++pattern) {
    ScannedValue value;
    if (!scanValueLine(line, valuePatterns[pattern], value)) continue;
    switch (pattern) {
      case baseLine:
        soundCard.basePort = static_cast<std::uint16_t>(value.integer);
        break;
      case mixerLine:
        soundCard.mixerPort = static_cast<std::uint16_t>(value.integer);
        break;
      case versionLine:
        soundCard.dspVersion = value.real;
        break;
      case dma8Line:
        soundCard.dma8 = static_cast<std::uint8_t>(value.integer);
        break;
      case dma16Line:
        soundCard.dma16 = static_cast<std::uint8_t>(value.integer);
        break;
    }
    return true;
  }
  return false;
}

// Reads the open file into soundCard; returns the last failing line, 0 when
// every line was good.
int readValueLines(std::FILE* file) {
  char buffer[lineBufferSize];
  std::string expectedFirst = std::string(firstLine) + "\n";
  if (!readLinePiece(file, buffer) || expectedFirst != buffer) return 1;
  int errorLine = 0;
  for (int lineNumber = 2; readLinePiece(file, buffer); ++lineNumber) {
    if (buffer[0] == '#') continue;
    // Reading goes on after a bad line, so later good values are already in soundCard when
    // refuseConfig prints them. An absent value line is no error here; its field keeps what it
    // held before.
    if (!storeValueLine(buffer)) errorLine = lineNumber;
  }
  return errorLine;
}

void printConfigValues() {
  consolePrintf("A=%x M=%x DSP=%4.2lf D=%d H=%d\n", soundCard.basePort, soundCard.mixerPort,
                soundCard.dspVersion, soundCard.dma8, soundCard.dma16);
}

[[noreturn]] void refuseConfig(const char* problem, const char* remedy) {
  consolePrintf("%s\n%s\n", problem, remedy);
  printConfigValues();
  endProgram(1);
}

// A file the reader accepts can still leave DSP or mixer traffic without a
// port, or the acquisition without a DMA channel for its path. A card of
// DSP-version 4.00 or above without a 16-bit channel records on its 8-bit
// channel, as KORSET's report promises ("8-bit resolution only").
void checkConfigUsable() {
  if (soundCard.basePort == 0)
    refuseConfig("File BLASTER.ENV gives no base adress of the soundcard!", rerunRemedy);
  if (soundCard.mixerPort == 0)
    refuseConfig("File BLASTER.ENV gives no mixer adress of the soundcard!", rerunRemedy);
  if (cardCapabilities().sixteenBitPath || soundCard.dma8 <= 3) return;
  // Reached only without a 16-bit path and with dma8 above 3. Version 4.05 with dma16 8 and dma8 1
  // has returned above; with dma8 9 it gets the first message, and version 2.01 with dma8 9 the
  // second.
  refuseConfig(capabilitiesOf(soundCard.dspVersion).sixteenBitPath
                   ? "File BLASTER.ENV: neither a 16-bit nor an 8-bit DMA channel!"
                   : "File BLASTER.ENV: DSP-version below 4.00 but no 8-bit DMA channel!",
               rerunRemedy);
}

}  // namespace

double powerFloorOf(std::uint8_t dma16) {
  return dma16 >= 8 ? 1e-14 : 1e-28;
}

void readSoundCardConfig() {
  std::FILE* file = openBoundedFile(dosFileName(configFileName).c_str());
  if (file == nullptr) {
    consolePrintf("File BLASTER.ENV not found! Please run program KORSET first!\n");
    endProgram(1);
  }
  int errorLine = readValueLines(file);
  std::fclose(file);
  if (errorLine != 0) {
    char problem[96];
    std::snprintf(problem, sizeof problem,
                  "Error reading soundcard settings from file BLASTER.ENV in line %d!", errorLine);
    refuseConfig(problem, rerunRemedy);
  }
  // Comes first so that a base port of 0 ends the program before DSP ports are derived from it.
  checkConfigUsable();
  deriveDspPorts();
  if (resetDsp() == 0) {
    consolePrintf("Error during initialisation of soundcard!\n");
    consolePrintf("Please check file BLASTER.ENV and/or run programm KORSET again!\n");
    endProgram(1);
  }
  soundCard.powerFloor = powerFloorOf(soundCard.dma16);
}

int writeSoundCardConfig() {
  std::string text;
  for (const char* line : commentLinesBeforeTable) text += std::string(line) + "\r\n";
  for (const char* line : cardTableLines) text += std::string("# ") + line + "\r\n";
  for (const char* line : commentLinesAfterTable) text += std::string(line) + "\r\n";
  // With four-digit ports, three-digit DMA numbers and a version such as 4.05 the five lines take
  // 128 characters, so they fit.
  char values[200];
  std::snprintf(values, sizeof values,
                "Baseadress  (hex) : %x\r\nMixeradress (hex) : %x\r\nDSP-version       : %4.2f\r\n"
                "Low-DMA   ( 8bit) : %d\r\nHigh-DMA  (16bit) : %d\r\n",
                soundCard.basePort, soundCard.mixerPort, soundCard.dspVersion, soundCard.dma8,
                soundCard.dma16);
  return replaceFile(configFileName, text + values) ? 0 : 1;
}
