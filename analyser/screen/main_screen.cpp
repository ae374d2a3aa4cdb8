/*
 * Starts the graphics mode and draws the main screen from the global setup and spectrum. The first
 * draw needs drawMainScreenPanels and then drawMainScreenPlot; later redraws go through
 * drawMainScreen, which leaves the control panel, the x labels and the level meter alone. Both
 * ways meet in drawPlotAndStatus, which fills the plot area and then puts the grid, status fields,
 * curves and prompt over it. The field functions that take a previous value rewrite a text only if
 * it changed, and -1 forces it.
 */
#include "analyser/screen/main_screen.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/analysis/plot_axes.h"
#include "analyser/analysis/plot_mapping.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/analysis/time_signal.h"
#include "analyser/screen/info_box.h"
#include "analyser/screen/screen_fill.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace {

constexpr int plotRight = plotLeft + plotWidth;    // 547
constexpr int plotBottom = plotTop + plotHeight;   // 374
constexpr int xLabelY = plotTop + plotHeight + 4;  // 378

const char* const titleText =
    "1/n-OCTAVE REAL-TIME-ANALYZER FOR SOUNDBLASTER(TM)-PRO COMPATIBLE SOUNDCARDS";
const char* const versionText = "V1.0 (more info with '?')";
const char* const panelTitles =
    "CONTROL   Input     File      Meas/Avg  Y-scale   ACQUISITION PARAMETER";

// The start of graphics failed: the message is on the text console.
[[noreturn]] void graphicsStartFailed() {
  consoleWrite("Please press any key!");
  readKeyByte();
  endProgram(1);
}

// Sets the justification on each call and leaves it set, so code that calls drawText or printAt
// directly must choose its own first.
void writeText(int x, int y, int horizontal, int vertical, const char* text) {
  setTextJustify(horizontal, vertical);
  drawText(x, y, text);
}

void drawThinLine(int x1, int y1, int x2, int y2) {
  setLineStyle(solidPattern, thinLine);
  drawLine(x1, y1, x2, y2);
}

// Steps 1 and 2 of the full draw: the panel background and the top lines.
void drawScreenBackground() {
  clearGraphicsScreen();
  fillArea(0, 0, screenWidth - 1, screenHeight - 1, panelColor);
  setDrawColor(labelColor);
  writeText(plotLeft + plotWidth / 2, plotTop - 2, centreText, bottomText, versionText);
  writeText(12, 12, leftText, bottomText, titleText);
}

void drawControlPanel() {
  setDrawColor(labelColor);
  drawThinLine(0, 15, screenWidth - 1, 15);
  writeText(0, 431, leftText, bottomText, panelTitles);
  writeText(0, 447, leftText, bottomText, "Start");
  writeText(0, 463, leftText, bottomText, "Exit");
  writeText(0, 479, leftText, bottomText, "COMMAND:");
  for (int y : {418, 434, 466}) drawThinLine(0, y, screenWidth - 1, y);
  // These lines stand 4 pixels left of the columns at 80, 160, 240, 320 and 400, where the status
  // fields begin.
  for (int x : {76, 156, 236, 316, 396}) drawThinLine(x, 419, x, 465);
  // The hot keys: the first letter of each menu, underlined.
  const int underlines[][2] = {{80, 431}, {160, 431}, {240, 431}, {320, 431}, {0, 447}, {0, 463}};
  for (const auto& at : underlines) drawThinLine(at[0], at[1], at[0] + 7, at[1]);
}

// The frame lies one pixel outside the filled area, and the zero line at 204 is the middle of
// plotTop 34 and plotBottom 374.
void drawLevelMeterFrame() {
  fillArea(616, plotTop, 630, plotBottom, plotColor);
  setDrawColor(accentColor);
  drawRectangle(615, 33, 631, 375);
  drawThinLine(616, 204, 630, 204);
  setDrawColor(labelColor);
  writeText(612, 38, rightText, middleText, "100");
  writeText(612, 204, rightText, middleText, "0");
  writeText(612, 370, rightText, middleText, "-100");
  writeText(623, 32, centreText, bottomText, "%");
}

void drawTimeLabels() {
  writeText(plotLeft, xLabelY, leftText, topText, "0");
  writeText(plotLeft + plotWidth / 2, xLabelY, centreText, topText, "[ms]");
  // printAt takes no justification, so it is set here; the number then ends at the plot's right
  // edge.
  setTextJustify(rightText, topText);
  // The cast cuts off decimals, so 0.5 is added to round: at 44100 Hz, 11.6 becomes 12.
  printAt(plotRight, xLabelY, "%d", static_cast<int>(512000.0 / setup.sampleRate + 0.5));
}

void drawXLabels() {
  setDrawColor(labelColor);
  if (setup.triggerMode == TriggerMode::spectrum)
    drawFrequencyLabels(setup.pixelsPerDecade);
  else
    drawTimeLabels();
}

void drawYAxisLabels() {
  setDrawColor(labelColor);
  // Brings setup.yDivisions up to date for the labels and also for the grid, which
  // drawPlotAndStatus draws afterwards with the same value.
  computeYDivisions();
  drawYLabels(setup.yMax, setup.yMin, setup.yDivisions);
}

const char* unitText() {
  // The logarithmic axis is decided first, so an impedance request changes the unit only on a
  // linear axis.
  if (setup.yAxisLog == 1) return setup.calibrationActive == 1 ? "[dBV]" : "[dB]";
  if (setup.impedanceRequested == 1) return "[Ohm]";
  return setup.calibrationActive == 1 ? "[mV]" : "[%]";
}

// What both the full draw and the redraw of the plot do.
void drawPlotAndStatus(PeakHold& hold) {
  // Must come first, as it wipes the old grid and curves.
  fillArea(plotLeft, plotTop, plotRight, plotBottom, plotColor);
  setDrawColor(accentColor);
  drawRectangle(plotLeft - 1, plotTop - 1, plotRight + 1, plotBottom + 1);
  drawYAxisLabels();
  setDrawColor(labelColor);
  writeText(plotLeft, plotTop - 2, leftText, bottomText, unitText());
  bool spectrumView = setup.triggerMode == TriggerMode::spectrum;
  if (spectrumView) drawPlotGrid(setup.yDivisions, setup.pixelsPerDecade);
  showAveragingField(-1, 0, setup.maxAverages);
  showScaleField(-1);
  showAcquisitionField(-1);
  if (setup.curveShown == 1) {
    if (spectrumView) {
      drawMeasuredCurves(hold);
      clearReadout();
    } else {
      drawTimeTrace(plotColor);
    }
  }
  // Bit 0 is set in file types 1 and 3, so a reference alone (type 2) draws no curve here. It
  // comes after the measured curves and so lies over them.
  if (spectrumView && (setup.fileType & 1) != 0) drawSpectrumCurve(true);
  showCommandLine(mainPrompt);
}

}  // namespace

void initGraphics(const GraphicsDriver& driver) {
  int status = registerGraphicsDriver(driver);
  if (status != 0) {
    consolePrintf("Error during registration of graphic driver: %s\n", graphicsErrorText(status));
    graphicsStartFailed();
  }
  status = initGraphicsMode();
  if (status != 0) {
    consolePrintf("Error during initialization of graphic driver: %s\n", graphicsErrorText(status));
    graphicsStartFailed();
  }
  // The resolution can be checked only once the mode is on. Graphics are closed before the
  // messages, which go to the text console.
  if (!graphicsModeIsVga640x480()) {
    closeGraphicsMode();
    consoleWrite("No VGA card with 640*480 pixel resolution detected!");
    consoleWrite("The program does only work in this resolution!");
    consoleWrite("I'm sorry for this. Please press any key!");
    readKeyByte();
    endProgram(1);
  }
}

// The background has to be there before the info box, which lies over it. The control panel
// follows once the box is closed and its redraw has run.
void drawMainScreenPanels(PeakHold& hold) {
  drawScreenBackground();
  showInfoBox([&hold] { drawMainScreen(hold); });
  drawControlPanel();
}

// Has to follow drawMainScreenPanels, whose background fill covers the whole screen.
void drawMainScreenPlot(PeakHold& hold) {
  drawLevelMeterFrame();
  drawXLabels();
  drawPlotAndStatus(hold);
}

void drawMainScreen(PeakHold& hold) {
  // Wipes the old y labels and stops at x = 43, just left of the plot's frame.
  fillArea(0, plotTop - 1, plotLeft - 2, plotBottom, panelColor);
  // Wipes the old unit text. The area reaches down to y = 38, into the top rows of the plot, so it
  // has to come before drawPlotAndStatus, which fills the plot again.
  fillArea(plotLeft + 1, 24, 125, 38, panelColor);
  drawPlotAndStatus(hold);
}

void drawMainScreen() {
  PeakHold none;
  drawMainScreen(none);
}

void computeYDivisions() {
  setup.yDivisions = yDivisionsOf(setup.yMax, setup.yMin, setup.yAxisLog == 1);
}

void showAveragingField(std::int16_t previousOnce, std::int16_t done, std::int16_t total) {
  if (previousOnce != setup.averageOnce)
    showField(240, 447, 9, setup.averageOnce == 1 ? "Single" : "Continous");
  // The count is put off: each one clears the field the last one filled.
  putOffDrawing(averagingCountPart, [done, total] {
    showField(240, 463, 9, "");
    printAt(240, 463, "%2d of %2d", done, total);
  });
}

void showScaleField(std::int16_t previousLog) {
  if (previousLog != setup.yAxisLog)
    showField(320, 447, 9, setup.yAxisLog == 1 ? "log.[dB]" : "linear");
  showField(320, 463, 9, "");
  printAt(320, 463, "%3d/%3d", setup.yMin, setup.yMax);
}

void showAcquisitionField(std::int16_t mode) {
  // Only -1 draws; any other mode leaves both lines untouched.
  if (mode != -1) return;
  showField(400, 447, 30, "");
  showField(400, 463, 30, "");
  double spacing = spectrum.lineSpacing;
  // A spacing of 10 Hz gives a block time of 100 ms. A spacing of 0, with nothing computed yet,
  // shows 0 instead of dividing by it.
  double blockTime = spacing > 0.0 ? 1000.0 / spacing : 0.0;
  unsigned rate = setup.sampleRate;
  // Dropping a decimal from 10 Hz on keeps the number 4 characters wide: 9.50, then 10.8.
  if (spacing < 10.0)
    printAt(400, 447, "Fsample=%5uHz (%4.2fHz/%3.0fms)", rate, spacing, blockTime);
  else
    printAt(400, 447, "Fsample=%5uHz (%4.1fHz/%3.0fms)", rate, spacing, blockTime);
  printAt(400, 463, "BlkSize=%5u   %s-Window", static_cast<unsigned>(setup.blockSize),
          setup.windowName);
}

// Not called by the full draw or the redraw here, so whoever changes fileType or a file name has
// to call it.
void showFileField() {
  switch (setup.fileType) {
    case 0:
      showField(160, 447, 9, "");
      showField(160, 463, 9, "");
      break;
    case 1:
      showField(160, 447, 9, "Compare");
      showField(160, 463, 9, setup.compFileName);
      break;
    case 2:
      showField(160, 447, 9, "Reference");
      showField(160, 463, 9, setup.refFileName);
      break;
    case 3:
      showField(160, 447, 9, "Comp/Ref");
      showField(160, 463, 9, "");
      break;
    default:
      break;
  }
}
