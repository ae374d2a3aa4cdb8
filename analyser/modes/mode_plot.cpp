/*
 * Sets the scale and clears the curve flag before redrawing the screen.
 */
#include "analyser/modes/mode_plot.h"

#include "analyser/analyser_setup.h"
#include "analyser/screen/main_screen.h"

void showFreshLogPlot() {
  setup.yAxisLog = 1;
  setup.yMin = -100;
  setup.yMax = 0;
  setup.curveShown = 0;
  drawMainScreen();
}
