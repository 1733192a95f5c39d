// SPDX-License-Identifier: Apache-2.0
#pragma once
// X11BandCopy: the moving band's frames kept on the X server. The band's
// client area lives in a server-side pixmap as it is on the screen; a frame
// that moves the band by whole pixels copies the pixmap onto itself by that
// many pixels, sends only the columns that came into view and copies the
// pixmap to the window. So a frame costs a few small requests instead of
// painting the whole band into the window's backing store, uploading it and
// waiting for the server to have read the shared memory before the next
// paint.
//
// It draws outside Qt's backing store: what Qt shows of the area afterwards
// (a paint, an expose) comes from the backing store, so the control paints
// there in full whenever Qt paints it, and the copy starts over from a whole
// frame (seed) after that. Only on X11 with a 24- or 32-bit window of 32-bit
// pixels in the client's byte order; create() gives nothing elsewhere.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace tavo::ticker {

class X11BandCopy {
 public:
  // Nothing unless the application runs on X11.
  static std::unique_ptr<X11BandCopy> create();
  ~X11BandCopy();
  X11BandCopy(const X11BandCopy&) = delete;
  X11BandCopy& operator=(const X11BandCopy&) = delete;

  // The pixmap holds what the window shows at `at` (device pixels in the
  // window `window`), `size` device pixels.
  bool holds(std::uintptr_t window, QPoint at, QSize size) const {
    return valid_ && window == window_ && at == at_ && size == size_;
  }
  void invalidate() { valid_ = false; }

  // A whole frame (an RGB32 image of the area's device size) to the pixmap
  // and the window. False when the window cannot take it (its depth or
  // pixel format is not one this copy knows): then draw through Qt.
  bool seed(std::uintptr_t window, QPoint at, const QImage& frame);
  // The frame moved by dx device pixels (negative: to the left); `strip`
  // holds the columns that came into view, from device column stripX.
  void scroll(int dx, const QImage& strip, int stripX);

 private:
  explicit X11BandCopy(xcb_connection_t* connection) : c_(connection) {}
  bool prepare(std::uintptr_t window, QSize size);
  void put(const QImage& image, int x);
  void show();
  void release();

  xcb_connection_t* c_;
  std::uint32_t window_ = 0;
  std::uint32_t pixmap_ = 0;
  std::uint32_t gc_ = 0;
  std::uint8_t depth_ = 0;
  bool usable_ = false;  // the window's depth and format were checked and fit
  bool valid_ = false;
  QPoint at_;
  QSize size_;
};

}  // namespace tavo::ticker
