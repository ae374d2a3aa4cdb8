/*
 * Runs a private X server as a child process and drives X tools against it. The constructor
 * launches Xvfb and reads the display number it chose from a pipe; that number becomes display_,
 * which the window manager and the commands given to run receive as DISPLAY. waitForWindow and
 * grabWindow both go through run, and the screenshot bytes it captures are decoded from the XWD
 * layout into a PngImage. A failed start does not throw but leaves pid_ at -1, so a test must ask
 * running() before it uses the display.
 */
#include "tests/support/common/virtual_screen.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/support/common/process_launch.h"

namespace fs = std::filesystem;

bool programOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  // getenv gives null when PATH is unset, and a string must not be built from null; the empty text
  // then yields no folders.
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && access((fs::path(folder) / name).c_str(), X_OK) == 0) return true;
  return false;
}

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

// The value of the bits under mask, as 0..255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // With no bit set the loop below would never find one to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // The largest value the field can hold, so a full field becomes 255. Mask 0xF800 gives shift 11
  // and top 31; a field of 15 becomes 15 * 255 / 31 = 123.
  const std::uint32_t top = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / top;
}

// An XWD file of 24- or 32-bit pixels (what xwd writes for a TrueColor window).
bool decodeXwd(const std::string& bytes, PngImage& image) {
  // The highest field read is index 19, which ends at byte 80, so this keeps the header reads in
  // bounds. It also turns the empty output of a failed xwd into false.
  if (bytes.size() < 100) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  auto field = [&](int index) { return bigEndian(data + 4 * index); };
  const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5),
                      byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                      red = field(14), green = field(15), blue = field(16), colours = field(19);
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24)) return false;
  // The pixels come after the header and a colour table of 12 bytes an entry, which is skipped
  // because the masks already give the colours.
  const std::size_t start = headerSize + colours * 12;
  if (bytes.size() < start + std::size_t{bytesPerLine} * height) return false;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.assign(std::size_t{width} * height, 0);
  const std::uint32_t bytesPerPixel = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are bytesPerLine apart, which may be more than width * bytesPerPixel when they are
      // padded.
      const unsigned char* p = data + start + y * bytesPerLine + x * bytesPerPixel;
      std::uint32_t pixel = 0;
      for (std::uint32_t b = 0; b < bytesPerPixel; ++b) {
        // Order 0 stores the least significant byte first, so the bytes are taken from the end: 30
        // 20 10 00 becomes 0x00102030.
        const std::uint32_t byte = p[byteOrder == 0 ? bytesPerPixel - 1 - b : b];
        pixel = (pixel << 8) | byte;
      }
      image.pixels[y * width + x] =
          (channel(pixel, red) << 16) | (channel(pixel, green) << 8) | channel(pixel, blue);
    }
  }
  return true;
}

}  // namespace

// Xvfb picks a free display number itself and tells it through a pipe, so
// tests that run side by side never share a server.
VirtualScreen::VirtualScreen(int width, int height) {
  if (!programOnPath("Xvfb")) return;
  int told[2];
  if (pipe(told) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  ProcessLaunch launch;
  // The 3 after -displayfd is the descriptor number under which the child must find the pipe's
  // write end.
  launch.command = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
  launch.environment = environmentWith({});
  launch.passedDescriptor = told[1];
  pid_ = launchProcess(launch);
  // The parent's copy must go before reading. While it is open, the death of the server would not
  // show as end of file and the loop would sit out its whole timeout.
  close(told[1]);
  std::string number;
  char c = 0;
  // The number ends at a newline. The 20 seconds are allowed for each byte, not for the whole
  // number.
  pollfd ready{told[0], POLLIN, 0};
  while (poll(&ready, 1, 20000) > 0 && read(told[0], &c, 1) == 1 && c != '\n') number += c;
  close(told[0]);
  // No number means no usable server. A child that did start is ended and reaped here, and pid_
  // then makes running() false.
  if (number.empty()) {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return;
  }
  display_ = ":" + number;
}

VirtualScreen::~VirtualScreen() {
  stop();
}

namespace {

void endProcess(pid_t& pid) {
  // To kill, 0 and -1 mean groups of processes rather than one child, so they must not get
  // through.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // Makes a second call harmless: the destructor calls stop() again after a test has done so.
  pid = -1;
}

}  // namespace

bool VirtualScreen::startWindowManager() {
  if (!running() || !programOnPath("openbox")) return false;
  ProcessLaunch launch;
  launch.command = {"openbox"};
  launch.environment = environmentWith({{"DISPLAY", display_}});
  windowManager_ = launchProcess(launch);
  if (windowManager_ <= 0) return false;
  // Ready once it keeps the desktops' property (a window mapped while it
  // starts may never be shown, and SDL waits for it to be).
  for (int i = 0; i < 200; ++i) {
    // run gives "" while the tool fails, so any output means the property is there. 200 tries with
    // 50 ms between them allow at least 10 seconds.
    if (!run("xdotool get_desktop").empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  endProcess(windowManager_);
  return false;
}

void VirtualScreen::stop() {
  // The window manager is a client of the server, so it is ended while its display still exists.
  endProcess(windowManager_);
  endProcess(pid_);
}

std::string VirtualScreen::run(const std::string& command) const {
  // The shell parses this line, so callers quote their own arguments. The DISPLAY prefix reaches
  // only the first command of a pipeline.
  const std::string line = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  // Appended by length, since a screenshot contains zero bytes.
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    out.append(buffer.data(), got);
  return pclose(pipe) == 0 ? out : "";
}

std::string VirtualScreen::waitForWindow(const std::string& title, int seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // xdotool takes the name as a regular expression; the anchors demand the whole title, and
    // special characters in title keep their pattern meaning.
    std::istringstream ids(run("xdotool search --onlyvisible --name '^" + title + "$'"));
    std::string id;
    if (ids >> id) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

bool VirtualScreen::grabWindow(const std::string& window, PngImage& image) const {
  return decodeXwd(run("xwd -silent -id " + window), image);
}
