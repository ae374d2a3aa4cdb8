#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/font8x8.h"

namespace {

// Error codes of the library.
constexpr int graphicsOk = 0;
constexpr int notDetected = -2;
constexpr int invalidDriver = -4;

struct GraphicsState {
  std::uint8_t pixels[screenWidth * screenHeight] = {};
  int color = 15;
  std::uint16_t pattern = solidPattern;
  int thickness = thinLine;
  int mode = copyWrite;
  int viewLeft = 0, viewTop = 0, viewRight = screenWidth - 1, viewBottom = screenHeight - 1;
  bool clip = true;
  // Where pixels may be written, absolute and inclusive: the screen, narrowed
  // to the viewport when clipping.
  int areaLeft = 0, areaTop = 0, areaRight = screenWidth - 1, areaBottom = screenHeight - 1;
  int horizontal = leftText, vertical = topText;
  bool active = false;
  bool entered = false;
  std::uint32_t version = 0;
  GraphicsDriver driver = vgaGraphicsDriver;  // the registered one
};

GraphicsState state;

// The settings a drawing depends on.
struct DrawingSettings {
  int color;
  std::uint16_t pattern;
  int thickness, mode;
  int viewLeft, viewTop, viewRight, viewBottom;
  bool clip;
  int horizontal, vertical;
};

DrawingSettings currentSettings() {
  return {state.color,    state.pattern,    state.thickness, state.mode,
          state.viewLeft, state.viewTop,    state.viewRight, state.viewBottom,
          state.clip,     state.horizontal, state.vertical};
}

void restoreSettings(const DrawingSettings& s) {
  state.color = s.color;
  state.pattern = s.pattern;
  state.thickness = s.thickness;
  state.mode = s.mode;
  setViewport(s.viewLeft, s.viewTop, s.viewRight, s.viewBottom, s.clip);
  state.horizontal = s.horizontal;
  state.vertical = s.vertical;
}

// What putOffDrawing put off, per slot.
struct PutOff {
  bool pending = false;
  DrawingSettings settings{};
  std::function<void()> draw;
};
std::array<PutOff, putOffSlots> putOff;
bool anyPutOff = false;
bool withoutPixels = false;

// At the start of every operation that draws pixels. False while a drawing
// put off runs for its settings only: the operation does nothing.
bool pixelsAreDue() {
  if (withoutPixels) return false;
  if (anyPutOff) drawPutOffDrawing();
  return true;
}

void resetDrawingState() {
  state.color = 15;
  state.pattern = solidPattern;
  state.thickness = thinLine;
  state.mode = copyWrite;
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, true);
  state.horizontal = leftText;
  state.vertical = topText;
}

bool onScreen(int x, int y) {
  return x >= 0 && y >= 0 && x < screenWidth && y < screenHeight;
}

bool insideDrawingArea(int x, int y) {
  return x >= state.areaLeft && x <= state.areaRight && y >= state.areaTop && y <= state.areaBottom;
}

void noteChange(bool changed) {
  if (changed) ++state.version;
}

std::uint8_t colorValue() {
  return static_cast<std::uint8_t>(state.color & 0x0F);
}

// One pixel in absolute coordinates, clipped, in the given write mode; true
// when it was inside the drawing area.
bool putPixel(int x, int y, int mode) {
  if (!insideDrawingArea(x, y)) return false;
  std::uint8_t& pixel = state.pixels[y * screenWidth + x];
  std::uint8_t value = colorValue();
  pixel = mode == xorWrite ? static_cast<std::uint8_t>(pixel ^ value) : value;
  return true;
}

// The short rows of the meter and the fields are many: eight pixels a store,
// the last store overlapping, instead of a call of memset each.
void fillRow(std::uint8_t* at, int width, std::uint8_t value) {
  if (width < 8) {
    for (int x = 0; x < width; ++x) at[x] = value;
    return;
  }
  const std::uint64_t eight = value * 0x0101010101010101ull;
  for (int x = 0; x + 8 < width; x += 8) std::memcpy(at + x, &eight, 8);
  std::memcpy(at + width - 8, &eight, 8);
}

// Fills the rectangle (absolute, inclusive) row by row, clipped to the
// drawing area; true when any pixel was inside it.
bool fillArea(int left, int top, int right, int bottom, int mode) {
  left = std::max(left, state.areaLeft);
  top = std::max(top, state.areaTop);
  right = std::min(right, state.areaRight);
  bottom = std::min(bottom, state.areaBottom);
  if (left > right || top > bottom) return false;
  const std::uint8_t value = colorValue();
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* row = state.pixels + y * screenWidth;
    if (mode == xorWrite) {
      for (int x = left; x <= right; ++x) row[x] ^= value;
    } else {
      fillRow(row + left, right - left + 1, value);
    }
  }
  return true;
}

// Walks the line from (x1, y1) to (x2, y2) in absolute coordinates and hands
// every pixel of it (three per step for thick lines, widened across the
// major axis) to plot. The dash pattern runs from the first pixel, bit 15
// first.
template <class Plot>
void traceLine(int x1, int y1, int x2, int y2, Plot plot) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  bool xMajor = dx >= dy;
  int steps = xMajor ? dx : dy;
  int error = (xMajor ? dx : dy) / 2;
  int x = x1, y = y1;
  // In locals: a pixel written through plot could otherwise be the pattern.
  const std::uint16_t pattern = state.pattern;
  const bool thick = state.thickness == thickLine;
  for (int i = 0; i <= steps; ++i) {
    if (pattern & (0x8000u >> (i % 16))) {
      if (thick) {
        for (int w = -1; w <= 1; ++w) xMajor ? plot(x, y + w) : plot(x + w, y);
      } else {
        plot(x, y);
      }
    }
    if (xMajor) {
      x += sx;
      error -= dy;
      if (error < 0) {
        y += sy;
        error += dx;
      }
    } else {
      y += sy;
      error -= dx;
      if (error < 0) {
        x += sx;
        error += dy;
      }
    }
  }
}

// The eight pixels of a glyph row as a byte mask each, column 0 first.
struct RowMasks {
  std::uint8_t bytes[256][8];
};
constexpr RowMasks makeRowMasks() {
  RowMasks masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int column = 0; column < 8; ++column)
      masks.bytes[bits][column] = (bits & (0x80 >> column)) ? 0xFF : 0x00;
  return masks;
}
constexpr RowMasks rowMasks = makeRowMasks();

// Writes the set pixels of one glyph with its top left at (left, top); a
// glyph wholly in the drawing area is written eight pixels at a time. True
// when a pixel was written.
bool drawGlyph(int left, int top, std::uint8_t code) {
  const std::uint8_t* glyph = font8x8Glyph(code);
  if (!insideDrawingArea(left, top) || !insideDrawingArea(left + 7, top + 7)) {
    bool changed = false;
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (glyph[row] & (0x80 >> column)) changed |= putPixel(left + column, top + row, copyWrite);
    return changed;
  }
  const std::uint64_t fill = colorValue() * 0x0101010101010101ull;
  std::uint8_t any = 0;
  for (int row = 0; row < 8; ++row) {
    if (glyph[row] == 0) continue;  // spaces, and the rows between the lines
    std::uint8_t* at = state.pixels + (top + row) * screenWidth + left;
    std::uint64_t mask, pixels;
    std::memcpy(&mask, rowMasks.bytes[glyph[row]], 8);
    std::memcpy(&pixels, at, 8);
    pixels = (pixels & ~mask) | (fill & mask);
    std::memcpy(at, &pixels, 8);
    any |= glyph[row];
  }
  return any != 0;
}

}  // namespace

int registerGraphicsDriver(const GraphicsDriver& driver) {
  if (!driver.intact) return invalidDriver;
  state.driver = driver;
  return graphicsOk;
}

int initGraphicsMode() {
  if (state.driver.adapter == GraphicsAdapter::hercules) return notDetected;
  drawPutOffDrawing();
  std::memset(state.pixels, 0, sizeof state.pixels);
  resetDrawingState();
  state.active = true;
  state.entered = true;
  ++state.version;
  return graphicsOk;
}

const char* graphicsErrorText(int code) {
  switch (code) {
    case 0:
      return "No error";
    case -1:
      return "Graphics not initialized";
    case -2:
      return "Graphics hardware not detected";
    case -3:
      return "Device driver file not found";
    case -4:
      return "Invalid device driver file";
    case -5:
      return "Not enough memory to load driver";
    default:
      return "Graphics error";
  }
}

bool graphicsModeIsVga640x480() {
  return state.active && state.driver.adapter == GraphicsAdapter::vga;
}

// The framebuffer keeps its last picture, so a snapshot at exit still shows it.
void closeGraphicsMode() {
  drawPutOffDrawing();
  state.active = false;
}

bool graphicsActive() {
  return state.active;
}

bool graphicsModeWasEntered() {
  return state.entered;
}

void clearGraphicsScreen() {
  if (!pixelsAreDue()) return setViewport(0, 0, screenWidth - 1, screenHeight - 1, true);
  std::memset(state.pixels, 0, sizeof state.pixels);
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, true);
  ++state.version;
}

void setDrawColor(int color) {
  state.color = color & 0x0F;
}
int drawColor() {
  return state.color;
}

void setLineStyle(std::uint16_t pattern, int thickness) {
  state.pattern = pattern;
  state.thickness = thickness == thickLine ? thickLine : thinLine;
}
std::uint16_t linePattern() {
  return state.pattern;
}
int lineThickness() {
  return state.thickness;
}

void setWriteMode(int mode) {
  state.mode = mode == xorWrite ? xorWrite : copyWrite;
}
int writeMode() {
  return state.mode;
}

void setViewport(int left, int top, int right, int bottom, bool clip) {
  state.viewLeft = left;
  state.viewTop = top;
  state.viewRight = right;
  state.viewBottom = bottom;
  state.clip = clip;
  state.areaLeft = clip ? std::max(left, 0) : 0;
  state.areaTop = clip ? std::max(top, 0) : 0;
  state.areaRight = clip ? std::min(right, screenWidth - 1) : screenWidth - 1;
  state.areaBottom = clip ? std::min(bottom, screenHeight - 1) : screenHeight - 1;
}

// A solid line along a row or a column is a rectangle; any other line that
// lies wholly in the drawing area is plotted without testing each pixel.
void drawLine(int x1, int y1, int x2, int y2) {
  if (!pixelsAreDue()) return;
  const int mode = state.mode;
  const int w = state.thickness == thickLine ? 1 : 0;
  x1 += state.viewLeft, x2 += state.viewLeft;
  y1 += state.viewTop, y2 += state.viewTop;
  if (state.pattern == solidPattern && (y1 == y2 || x1 == x2)) {
    noteChange(y1 == y2 ? fillArea(std::min(x1, x2), y1 - w, std::max(x1, x2), y1 + w, mode)
                        : fillArea(x1 - w, std::min(y1, y2), x1 + w, std::max(y1, y2), mode));
    return;
  }
  bool changed = false;
  if (insideDrawingArea(std::min(x1, x2) - w, std::min(y1, y2) - w) &&
      insideDrawingArea(std::max(x1, x2) + w, std::max(y1, y2) + w)) {
    const std::uint8_t value = colorValue();
    std::uint8_t* pixels = state.pixels;
    if (mode == xorWrite)
      traceLine(x1, y1, x2, y2, [&](int x, int y) { pixels[y * screenWidth + x] ^= value; });
    else
      traceLine(x1, y1, x2, y2, [&](int x, int y) { pixels[y * screenWidth + x] = value; });
    changed = state.pattern != 0;
  } else {
    traceLine(x1, y1, x2, y2, [&](int x, int y) { changed |= putPixel(x, y, mode); });
  }
  noteChange(changed);
}

void fillBar(int left, int top, int right, int bottom) {
  if (!pixelsAreDue()) return;
  noteChange(fillArea(left + state.viewLeft, top + state.viewTop, right + state.viewLeft,
                      bottom + state.viewTop, copyWrite));
}

// The four sides are gathered first so that a corner shared by two sides is
// written once: in XOR mode it would otherwise cancel itself.
void drawRectangle(int left, int top, int right, int bottom) {
  if (!pixelsAreDue()) return;
  std::vector<int> marked;
  auto mark = [&marked](int x, int y) {
    if (onScreen(x, y)) marked.push_back(y * screenWidth + x);
  };
  int ox = state.viewLeft, oy = state.viewTop;
  int l = left + ox, t = top + oy, r = right + ox, b = bottom + oy;
  traceLine(l, t, r, t, mark);
  traceLine(r, t, r, b, mark);
  traceLine(r, b, l, b, mark);
  traceLine(l, b, l, t, mark);
  std::sort(marked.begin(), marked.end());
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  bool changed = false;
  for (int i : marked) changed |= putPixel(i % screenWidth, i / screenWidth, state.mode);
  noteChange(changed);
}

void setTextJustify(int horizontal, int vertical) {
  state.horizontal = horizontal;
  state.vertical = vertical;
}

// Text is always written in copy mode, only its set pixels: the field
// routines clear the background first.
void drawText(int x, int y, const char* text) {
  if (!pixelsAreDue()) return;
  int length = static_cast<int>(std::strlen(text));
  int left = x + state.viewLeft;
  if (state.horizontal == centreText) left -= 4 * length;
  if (state.horizontal == rightText) left -= 8 * length;
  int top = y + state.viewTop;
  if (state.vertical == bottomText) top -= 8;
  if (state.vertical == middleText) top -= 4;
  bool changed = false;
  for (int i = 0; i < length; ++i)
    changed |= drawGlyph(left + 8 * i, top, static_cast<std::uint8_t>(text[i]));
  noteChange(changed);
}

const std::uint8_t* framebufferPixels() {
  drawPutOffDrawing();
  return state.pixels;
}

std::uint8_t pixelAt(int x, int y) {
  drawPutOffDrawing();
  if (!onScreen(x, y)) return 0;
  return state.pixels[y * screenWidth + x];
}

std::uint32_t framebufferVersion() {
  drawPutOffDrawing();
  return state.version;
}

void putOffDrawing(int slot, std::function<void()> draw) {
  PutOff& later = putOff[slot];
  later.settings = currentSettings();
  withoutPixels = true;
  draw();
  withoutPixels = false;
  later.draw = std::move(draw);
  later.pending = true;
  anyPutOff = true;
}

bool drawingWithoutPixels() {
  return withoutPixels;
}

void drawPutOffDrawing() {
  if (!anyPutOff || withoutPixels) return;
  anyPutOff = false;
  const DrawingSettings now = currentSettings();
  for (PutOff& later : putOff) {
    if (!later.pending) continue;
    later.pending = false;
    restoreSettings(later.settings);
    const std::function<void()> draw = std::move(later.draw);
    draw();
  }
  restoreSettings(now);
}

std::uint32_t paletteColor(int index) {
  static constexpr std::uint32_t palette[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return palette[index & 0x0F];
}
