// SPDX-License-Identifier: Apache-2.0
#pragma once
// The size of a picture read from the first bytes of its file, without
// decoding it: BMP, PNG, GIF and JPEG (whose size sits in a frame header after
// a run of segments that are skipped by their lengths).

#include <optional>
#include <string>
#include <string_view>

namespace tavo::creator {

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};

// Nothing for a file that cannot be read or whose kind or header is not known.
std::optional<PictureSize> pictureSizeOf(const std::string& path);
// The same from the bytes at the start of a file (for BMP, PNG and GIF the
// first 32 bytes are enough; a JPEG needs the bytes up to its frame header).
std::optional<PictureSize> pictureSizeFromBytes(std::string_view head);

}  // namespace tavo::creator
