// SPDX-License-Identifier: Apache-2.0
// The video window's colour conversion: known colours in both matrices, the
// chroma shared by pixel pairs and row pairs, planar and interleaved chroma,
// padded rows and an odd width.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "media/YuvToRgb.h"

namespace tavo::media {
namespace {

struct Yuv {
  int y, u, v;
};

// Each channel within 2 of the expected one (the limited-range arithmetic rounds).
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want) {
  for (int shift : {0, 8, 16}) {
    const int g = static_cast<int>(got >> shift & 0xff), w = static_cast<int>(want >> shift & 0xff);
    if (std::abs(g - w) > 2) return ::testing::AssertionFailure() << std::hex << got << " is not near " << want;
  }
  if ((got >> 24) != 0xff) return ::testing::AssertionFailure() << std::hex << got << " is not opaque";
  return ::testing::AssertionSuccess();
}

TEST(YuvToRgb, KnownColoursInBothMatrices) {
  const struct {
    YuvMatrix matrix;
    Yuv in;
    std::uint32_t rgb;
  } cases[] = {
      {YuvMatrix::Bt601, {16, 128, 128}, 0x000000},  {YuvMatrix::Bt601, {235, 128, 128}, 0xffffff},
      {YuvMatrix::Bt601, {81, 90, 240}, 0xff0000},   {YuvMatrix::Bt601, {145, 54, 34}, 0x00ff00},
      {YuvMatrix::Bt601, {41, 240, 110}, 0x0000ff},  {YuvMatrix::Bt709, {63, 102, 240}, 0xff0000},
      {YuvMatrix::Bt709, {173, 42, 26}, 0x00ff00},   {YuvMatrix::Bt709, {32, 240, 118}, 0x0000ff},
      {YuvMatrix::Bt709, {0, 128, 128}, 0x000000},  // below black clamps
      {YuvMatrix::Bt601, {255, 128, 128}, 0xffffff},  // above white clamps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.y << "," << c.in.u << "," << c.in.v);
    const std::uint8_t y[2] = {static_cast<std::uint8_t>(c.in.y), static_cast<std::uint8_t>(c.in.y)};
    const std::uint8_t u = static_cast<std::uint8_t>(c.in.u), v = static_cast<std::uint8_t>(c.in.v);
    std::uint32_t out[2] = {};
    yuv420ToRgb32({2, 1, y, 2, &u, 1, &v, 1}, c.matrix, out, 8);
    EXPECT_TRUE(near(out[0], 0xff000000u | c.rgb));
    EXPECT_TRUE(near(out[1], 0xff000000u | c.rgb));
  }
}

// A 5 x 4 picture with padded rows: its 3 x 2 chroma samples each cover a 2 x 2
// block (the last column alone), red, blue, green in the top half and white,
// black, red in the bottom half; the luma of every pixel matches its block's colour.
TEST(YuvToRgb, ChromaCoversTwoByTwoBlocksInPlanarAndInterleavedLayouts) {
  const Yuv blocks[2][3] = {{{81, 90, 240}, {41, 240, 110}, {145, 54, 34}},
                            {{235, 128, 128}, {16, 128, 128}, {81, 90, 240}}};
  const std::uint32_t colours[2][3] = {{0xff0000, 0x0000ff, 0x00ff00}, {0xffffff, 0x000000, 0xff0000}};
  const int width = 5, height = 4, yStride = 8, cStride = 4;
  std::vector<std::uint8_t> y(yStride * height, 0x77), u(cStride * 2, 0x77), v(cStride * 2, 0x77),
      uv(2 * cStride * 2, 0x77);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) y[row * yStride + col] = static_cast<std::uint8_t>(blocks[row / 2][col / 2].y);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      u[row * cStride + col] = uv[row * 2 * cStride + 2 * col] = static_cast<std::uint8_t>(blocks[row][col].u);
      v[row * cStride + col] = uv[row * 2 * cStride + 2 * col + 1] = static_cast<std::uint8_t>(blocks[row][col].v);
    }
  const YuvPlanes planar{width, height, y.data(), yStride, u.data(), cStride, v.data(), cStride};
  const YuvPlanes interleaved{width, height, y.data(), yStride, uv.data(), 2 * cStride, nullptr, 0};
  for (const YuvPlanes& in : {planar, interleaved}) {
    SCOPED_TRACE(in.v ? "planar" : "interleaved");
    const int outStride = 6 * 4;  // a padded output row too
    std::vector<std::uint32_t> out(6 * height, 0x12345678);
    yuv420ToRgb32(in, YuvMatrix::Bt601, out.data(), outStride);
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        SCOPED_TRACE(::testing::Message() << "pixel " << col << "," << row);
        EXPECT_TRUE(near(out[row * 6 + col], 0xff000000u | colours[row / 2][col / 2]));
      }
      EXPECT_EQ(out[row * 6 + 5], 0x12345678u);  // the padding is left alone
    }
  }
}

// Scaled down, each pixel is the full-size conversion's pixel its position
// falls on, for planar and interleaved chroma and sizes that do not divide.
TEST(YuvToRgb, AScaledPictureTakesTheSourcePixelEachPositionFallsOn) {
  const int width = 13, height = 9, yStride = 16, cStride = 8;
  std::vector<std::uint8_t> y(yStride * height), u(cStride * 5), v(cStride * 5), uv(2 * cStride * 5);
  unsigned seed = 7;
  const auto next = [&] { return static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16); };
  for (auto& b : y) b = next();
  for (std::size_t i = 0; i < u.size(); ++i) {
    u[i] = next();
    v[i] = next();
    uv[2 * (i / cStride) * cStride + 2 * (i % cStride)] = u[i];
    uv[2 * (i / cStride) * cStride + 2 * (i % cStride) + 1] = v[i];
  }
  const YuvPlanes planar{width, height, y.data(), yStride, u.data(), cStride, v.data(), cStride};
  const YuvPlanes interleaved{width, height, y.data(), yStride, uv.data(), 2 * cStride, nullptr, 0};
  for (const YuvPlanes& in : {planar, interleaved}) {
    std::vector<std::uint32_t> full(width * height);
    yuv420ToRgb32(in, YuvMatrix::Bt709, full.data(), width * 4);
    const struct {
      int w, h;
    } sizes[] = {{13, 9}, {6, 4}, {5, 7}, {1, 1}, {12, 3}};
    for (const auto& size : sizes) {
      SCOPED_TRACE(::testing::Message() << (in.v ? "planar " : "interleaved ") << size.w << "x" << size.h);
      std::vector<std::uint32_t> out((size.w + 1) * size.h, 0x12345678);
      yuv420ToRgb32Scaled(in, YuvMatrix::Bt709, out.data(), (size.w + 1) * 4, size.w, size.h);
      for (int row = 0; row < size.h; ++row) {
        for (int col = 0; col < size.w; ++col)
          EXPECT_EQ(out[row * (size.w + 1) + col], full[(row * height / size.h) * width + col * width / size.w])
              << "pixel " << col << "," << row;
        EXPECT_EQ(out[row * (size.w + 1) + size.w], 0x12345678u);  // the row's padding is left alone
      }
    }
  }
}

}  // namespace
}  // namespace tavo::media
