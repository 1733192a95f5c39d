// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/PictureHeader.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace tavo::creator {

namespace {

// The readers do not check bounds; every caller tests the buffer length before reading.
std::uint32_t u8(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
// For example, bytes 0x01 0x02 give 258 big-endian and 513 little-endian.
std::uint32_t be16(std::string_view b, std::size_t i) { return u8(b, i) << 8 | u8(b, i + 1); }
std::uint32_t le16(std::string_view b, std::size_t i) { return u8(b, i) | u8(b, i + 1) << 8; }
std::uint32_t be32(std::string_view b, std::size_t i) { return be16(b, i) << 16 | be16(b, i + 2); }
std::uint32_t le32(std::string_view b, std::size_t i) { return le16(b, i) | le16(b, i + 2) << 16; }

// Each side must lie in 1..1,000,000. This rejects zero, negative widths and absurd header values.
std::optional<PictureSize> sized(std::int64_t w, std::int64_t h) {
  if (w <= 0 || h <= 0 || w > 1'000'000 || h > 1'000'000) return std::nullopt;
  return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

// A JPEG starts with SOI (FF D8) followed by the first segment's FF.
bool isJpeg(std::string_view b) { return b.size() >= 3 && u8(b, 0) == 0xFF && u8(b, 1) == 0xD8 && u8(b, 2) == 0xFF; }

// A start-of-frame marker (baseline, progressive, lossless...), not DHT, JPG or DAC.
bool isFrameMarker(std::uint32_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Walks a JPEG's segments through `read(offset, count)`; nothing when no frame header is found.
template <typename Read>
std::optional<PictureSize> jpegSize(Read&& read) {
  // The walk starts just after SOI. The 4096-segment cap ends the loop on a file whose segments
  // never reach a frame header.
  std::uint64_t at = 2;
  for (int segments = 0; segments < 4096; ++segments) {
    std::string m = read(at, 4);
    if (m.size() < 4) return std::nullopt;
    if (u8(m, 0) != 0xFF) return std::nullopt;
    const std::uint32_t marker = u8(m, 1);
    // A padding FF advances one byte, so the next read lines up on the real marker.
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // SOI, TEM and RST0–7 carry no length field and take just their two marker bytes.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // Reaching EOI or SOS first means no frame header precedes the image data.
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end, or scan data before any frame
    // The length counts its own two bytes but not the marker. An APP0 at offset 2 with length 16
    // puts the next marker at 20.
    const std::uint32_t length = be16(m, 2);
    // A length below 2 could not even hold itself and would stall the walk.
    if (length < 2) return std::nullopt;
    if (isFrameMarker(marker)) {
      // The frame data starts with precision (1 byte), then height and width (2 bytes each). This
      // is why width is read at 3 and height at 1.
      const std::string frame = read(at + 4, 5);
      if (frame.size() < 5) return std::nullopt;
      return sized(be16(frame, 3), be16(frame, 1));
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<PictureSize> fixedHeaderSize(std::string_view b) {
  // In a PNG, the IHDR chunk type sits at 12, followed by the big-endian width and height at 16
  // and 20.
  if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && b.substr(12, 4) == "IHDR")
    return sized(be32(b, 16), be32(b, 20));
  // In a GIF, the logical screen width and height are little-endian at 6 and 8.
  if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) return sized(le16(b, 6), le16(b, 8));
  // In a BMP, the info header size is at 14. Size 12 holds 16-bit dimensions; larger headers hold
  // signed 32-bit ones at 18 and 22.
  if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    const std::uint32_t header = le32(b, 14);
    if (header == 12) return sized(le16(b, 18), le16(b, 20));  // OS/2 core header
    // Bottom-up pictures have a positive height, top-down ones a negative one.
    const auto height = static_cast<std::int32_t>(le32(b, 22));
    return sized(static_cast<std::int32_t>(le32(b, 18)), std::llabs(static_cast<long long>(height)));
  }
  return std::nullopt;
}

}  // namespace

// Reads past the buffer yield an empty or short string, and jpegSize treats that as no size.
std::optional<PictureSize> pictureSizeFromBytes(std::string_view head) {
  if (isJpeg(head))
    return jpegSize([head](std::uint64_t at, std::size_t count) {
      return at >= head.size() ? std::string() : std::string(head.substr(at, count));
    });
  return fixedHeaderSize(head);
}

// Only 32 bytes are read up front, which is enough for the fixed headers. A JPEG is then walked by
// seeking to each segment.
std::optional<PictureSize> pictureSizeOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(32, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (!isJpeg(head)) return fixedHeaderSize(head);
  // A file shorter than 32 bytes leaves the stream in a failed state; clearing it lets the seeks
  // below work. Each read clears again for the same reason.
  in.clear();
  return jpegSize([&in](std::uint64_t at, std::size_t count) {
    std::string bytes(count, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  });
}

}  // namespace tavo::creator
