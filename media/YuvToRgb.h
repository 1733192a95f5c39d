// SPDX-License-Identifier: Apache-2.0
#pragma once
// Converts a decoded video picture in planar YUV (the 4:2:0 layouts decoders
// hand out) to 32-bit RGB pixels on the processor. The media back end would
// otherwise convert each frame through OpenGL, which on a machine without a
// graphics card runs in a software renderer at several times the cost.

#include <cstdint>

namespace tavo::media {

enum class YuvMatrix { Bt601, Bt709 };  // limited range (16..235) both

struct YuvPlanes {
  int width = 0, height = 0;
  const std::uint8_t* y = nullptr;
  int yStride = 0;
  // Planar 4:2:0 (I420/YV12): u and v at half size. Semi-planar (NV12): u
  // holds U and V interleaved, v is null.
  const std::uint8_t* u = nullptr;
  int uStride = 0;
  const std::uint8_t* v = nullptr;
  int vStride = 0;
};

// Writes width x height pixels 0xffRRGGBB into `out`, rows `outStride` bytes apart.
void yuv420ToRgb32(const YuvPlanes& in, YuvMatrix matrix, std::uint32_t* out, int outStride);

// The same into a smaller outWidth x outHeight picture: each pixel takes the
// source pixel its position falls on (x * width / outWidth, y * height /
// outHeight), so a picture shown smaller is converted at the size it is shown.
void yuv420ToRgb32Scaled(const YuvPlanes& in, YuvMatrix matrix, std::uint32_t* out, int outStride, int outWidth,
                         int outHeight);

}  // namespace tavo::media
