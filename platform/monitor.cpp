/*
 * Chooses between the graphics framebuffer and a cached drawing of the text console; a text
 * picture points into that static cache, so the next redraw changes pictures handed out earlier.
 */
#include "platform/monitor.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/png_snapshot.h"
#include "platform/text_screen.h"

namespace {

struct TextPicture {
  std::uint8_t pixels[textScreenWidth * textScreenHeight] = {};
  bool drawn = false;
  std::uint32_t consoleVersion = 0;
};

TextPicture text;

MonitorPicture textScreenPicture() {
  // The drawn flag forces the first drawing even if the console's version is still 0, the cache's
  // starting value; later calls redraw only when the version differs.
  if (!text.drawn || text.consoleVersion != consoleVersion()) {
    drawTextScreen(text.pixels);
    text.drawn = true;
    text.consoleVersion = consoleVersion();
  }
  return {text.pixels, textScreenWidth, textScreenHeight, text.consoleVersion};
}

MonitorPicture graphicsPicture() {
  return {framebufferPixels(), screenWidth, screenHeight, framebufferVersion()};
}

}  // namespace

MonitorPicture monitorPicture() {
  return graphicsActive() ? graphicsPicture() : textScreenPicture();
}

MonitorPicture lastScreenPicture() {
  return graphicsModeWasEntered() ? graphicsPicture() : textScreenPicture();
}

bool writeMonitorSnapshot(const std::string& pngPath, const MonitorPicture& picture) {
  return writePngSnapshot(pngPath, picture.pixels, picture.width, picture.height, paletteColor);
}
