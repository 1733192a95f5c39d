// SPDX-License-Identifier: Apache-2.0
#include "media/YuvToRgb.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tavo::media {

namespace {

// Chroma factors for one matrix, scaled by 256 so that the whole conversion stays in integers;
// `pixel` shifts right by 8 to scale back.
struct Coefficients {
  int rv, gu, gv, bu;  // times 256; the luma factor is 298 for both
};

constexpr Coefficients kBt601{409, 100, 208, 516};
constexpr Coefficients kBt709{459, 55, 136, 541};

// `c` is the scaled luma. Each channel adds or subtracts its chroma term, shifts back by 8 and is
// clamped to 0..255. Alpha is always 0xff. For example, white Y=235 with neutral chroma gives
// c=298*219=65262, then (65262+128)>>8=255.
[[gnu::always_inline]] inline std::uint32_t pixel(int c, int ruv, int guv, int buv) {
  const int r = std::min(std::max((c + ruv) >> 8, 0), 255);
  const int g = std::min(std::max((c - guv) >> 8, 0), 255);
  const int b = std::min(std::max((c + buv) >> 8, 0), 255);
  return 0xff000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

// One row: pixel pairs share their chroma sample, taken `step` bytes apart
// (1 planar, 2 interleaved). Written without branches in the loop so that the
// compiler can turn it into vector code.
[[gnu::always_inline]] inline void convertRow(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, int step, int width,
                       const Coefficients& k, std::uint32_t* line) {
  // Two neighbouring pixels share one chroma sample, so the loop walks pairs; an odd last pixel is
  // handled after it.
  const int pairs = width / 2;
  for (int i = 0; i < pairs; ++i) {
    // Chroma is centred on 128. The +128 in ruv and buv rounds the final >>8, and guv's -128 does
    // the same because guv is subtracted.
    const int d = u[i * step] - 128, e = v[i * step] - 128;
    const int ruv = k.rv * e + 128, guv = k.gu * d + k.gv * e - 128, buv = k.bu * d + 128;
    line[2 * i] = pixel(298 * (y[2 * i] - 16), ruv, guv, buv);
    line[2 * i + 1] = pixel(298 * (y[2 * i + 1] - 16), ruv, guv, buv);
  }
  // Odd width: the last pixel has a chroma sample of its own at index `pairs`. For width 5, pairs
  // is 2 and pixel 4 reads chroma sample 2.
  if (width % 2) {
    const int d = u[pairs * step] - 128, e = v[pairs * step] - 128;
    line[width - 1] = pixel(298 * (y[width - 1] - 16), k.rv * e + 128, k.gu * d + k.gv * e - 128, k.bu * d + 128);
  }
}

}  // namespace

// Built twice: for the processors of today (AVX2) and for any x86-64; the
// program picks the one its processor runs when it starts.
#if defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void yuv420ToRgb32(const YuvPlanes& in, YuvMatrix matrix, std::uint32_t* out, int outStride) {
  const Coefficients k = matrix == YuvMatrix::Bt709 ? kBt709 : kBt601;
  // A null v means NV12: U and V alternate in one plane, so V is read one byte after U, with step
  // 2.
  const bool interleaved = in.v == nullptr;
  for (int row = 0; row < in.height; ++row) {
    const std::uint8_t* y = in.y + static_cast<std::ptrdiff_t>(row) * in.yStride;
    // Chroma has half the rows, so rows 2n and 2n+1 share chroma row n.
    const std::uint8_t* u = in.u + static_cast<std::ptrdiff_t>(row / 2) * in.uStride;
    // outStride is in bytes, so the row offset is added to a byte pointer.
    auto* line = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                  static_cast<std::ptrdiff_t>(row) * outStride);
    if (interleaved)
      convertRow(y, u, u + 1, 2, in.width, k, line);
    else
      convertRow(y, u, in.v + static_cast<std::ptrdiff_t>(row / 2) * in.vStride, 1, in.width, k, line);
  }
}

void yuv420ToRgb32Scaled(const YuvPlanes& in, YuvMatrix matrix, std::uint32_t* out, int outStride, int outWidth,
                         int outHeight) {
  // Empty output writes nothing, and the divisions below never see zero.
  if (outWidth <= 0 || outHeight <= 0) return;
  const Coefficients k = matrix == YuvMatrix::Bt709 ? kBt709 : kBt601;
  const bool interleaved = in.v == nullptr;
  const int step = interleaved ? 2 : 1;
  // The source column for each output column is the same on every row, so it is worked out once.
  // From 1920 down to 640, x=1 maps to column 3.
  std::vector<int> columns(static_cast<std::size_t>(outWidth));
  for (int x = 0; x < outWidth; ++x)
    columns[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * in.width / outWidth);
  for (int row = 0; row < outHeight; ++row) {
    const int source = static_cast<int>(static_cast<long long>(row) * in.height / outHeight);
    const std::uint8_t* y = in.y + static_cast<std::ptrdiff_t>(source) * in.yStride;
    const std::uint8_t* u = in.u + static_cast<std::ptrdiff_t>(source / 2) * in.uStride;
    const std::uint8_t* v = interleaved ? u + 1 : in.v + static_cast<std::ptrdiff_t>(source / 2) * in.vStride;
    auto* line = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                  static_cast<std::ptrdiff_t>(row) * outStride);
    for (int x = 0; x < outWidth; ++x) {
      const int sx = columns[static_cast<std::size_t>(x)];
      const int d = u[sx / 2 * step] - 128, e = v[sx / 2 * step] - 128;
      line[x] = pixel(298 * (y[sx] - 16), k.rv * e + 128, k.gu * d + k.gv * e - 128, k.bu * d + 128);
    }
  }
}

}  // namespace tavo::media
