#pragma once
// A snapshot KORVAN wrote into a work folder, read back for the checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"

// The 640x480 snapshot name in folder; a missing or odd-sized one fails the
// test and reads as a black screen, so that the checks after it fail too.
inline PngImage korvanSnapshot(const WorkFolder& folder, const std::string& name) {
  PngImage image;
  if (!readPngImage((folder.path() / name).string(), image) || image.width != 640) {
    ADD_FAILURE() << "no snapshot " << name;
    image = PngImage{640, 480, std::vector<std::uint32_t>(640 * 480, 0)};
  }
  return image;
}
