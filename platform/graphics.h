#pragma once
// 640 x 480 graphics in 16 colours over a framebuffer of colour indices,
// with the few drawing operations the programs use.
#include <cstdint>
#include <functional>

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;

enum WriteMode { copyWrite = 0, xorWrite = 1 };
enum HorizontalJustify { leftText = 0, centreText = 1, rightText = 2 };
enum VerticalJustify { bottomText = 0, middleText = 1, topText = 2 };
constexpr std::uint16_t solidPattern = 0xFFFF;
constexpr std::uint16_t dottedPattern = 0x8888;
constexpr int thinLine = 1;
constexpr int thickLine = 3;

// The adapters a graphics driver can be written for. The emulated PC has a
// VGA, which also runs the EGA's modes; other hardware is not there.
enum class GraphicsAdapter { vga, ega, hercules };
// A graphics driver as a program links it in: the adapter it drives, and
// whether its image is whole (a damaged one is refused at registration).
struct GraphicsDriver {
  GraphicsAdapter adapter;
  bool intact;
};
// The driver for 640 x 480 in 16 colours, which the programs link in.
constexpr GraphicsDriver vgaGraphicsDriver{GraphicsAdapter::vga, true};

// Error codes as the library reports them; 0 = ok.
//
// Makes the driver the one initGraphicsMode starts (the VGA driver until
// another is registered); a damaged one is refused and the last one stays.
int registerGraphicsDriver(const GraphicsDriver& driver);
// Detects the adapter of the registered driver and enters graphics mode,
// which is VGA's 640 x 480 only with the VGA driver.
int initGraphicsMode();
const char* graphicsErrorText(int code);
bool graphicsModeIsVga640x480();
void closeGraphicsMode();  // back to text mode
bool graphicsActive();
// Whether graphics mode was entered at all since the program started.
bool graphicsModeWasEntered();

void clearGraphicsScreen();  // colour 0, viewport reset
void setDrawColor(int color);
int drawColor();
void setLineStyle(std::uint16_t pattern, int thickness);
std::uint16_t linePattern();
int lineThickness();
void setWriteMode(int mode);
int writeMode();
void setViewport(int left, int top, int right, int bottom, bool clip);
void drawLine(int x1, int y1, int x2, int y2);  // viewport-relative
void drawRectangle(int left, int top, int right, int bottom);
// Fills the rectangle (inclusive, viewport-relative, clipped) with the
// current colour in copy mode, whatever the write mode.
void fillBar(int left, int top, int right, int bottom);
void setTextJustify(int horizontal, int vertical);
void drawText(int x, int y, const char* text);  // 8x8 font, viewport-relative

// Drawing that a program redoes often can be put off until the picture is
// next drawn on or looked at (any drawing, a read of the framebuffer,
// graphics mode entered or left): draw then runs in the settings (colour,
// line style, write mode, viewport, justification) of the moment it was put
// off, and the settings of the moment it runs are back afterwards. A later
// drawing put off in the same slot takes the earlier one's place, so it
// must cover all that the earlier one drew. The settings draw leaves are
// left at once: it runs now without pixels, as drawingWithoutPixels() tells
// it, and costs what setting them costs.
constexpr int putOffSlots = 8;
void putOffDrawing(int slot, std::function<void()> draw);
bool drawingWithoutPixels();
// Draws what was put off, now.
void drawPutOffDrawing();

// The framebuffer, 640 * 480 colour indices, row by row.
const std::uint8_t* framebufferPixels();
std::uint8_t pixelAt(int x, int y);  // absolute coordinates
// Counts the changes of the framebuffer, so the display redraws only after one.
std::uint32_t framebufferVersion();
// The standard VGA palette as 0xRRGGBB.
std::uint32_t paletteColor(int index);
