// SPDX-License-Identifier: Apache-2.0
#include "ticker/X11BandCopy.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace tavo::ticker {

// Keeps a copy of a band inside the X11 server, through XCB, so that scrolling moves pixels in the
// server instead of sending every frame. create gives nullptr when the application has no X11
// connection. seed uploads a whole frame into a pixmap of the window's depth and copies it to the
// window at a given point. Each scroll then shifts the pixmap by dx, uploads only the new strip
// and copies the pixmap to the window again. prepare makes the pixmap and GC again when the window
// or the size changes, and valid_ blocks scroll until a seed succeeds.
std::unique_ptr<X11BandCopy> X11BandCopy::create() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // Without an X11 application or connection there is no copy, and callers must draw the band
  // another way.
  if (!x11 || !x11->connection()) return nullptr;
  return std::unique_ptr<X11BandCopy>(new X11BandCopy(x11->connection()));
}

X11BandCopy::~X11BandCopy() { release(); }

void X11BandCopy::release() {
  // Once the application has closed its connection, the server has freed them.
  if (!qGuiApp) return;
  if (pixmap_) xcb_free_pixmap(c_, pixmap_);
  if (gc_) xcb_free_gc(c_, gc_);
  // Zeroed so that the next prepare makes new ones and a second release frees nothing again.
  pixmap_ = gc_ = 0;
  valid_ = false;
}

bool X11BandCopy::prepare(std::uintptr_t window, QSize size) {
  // Only a new window is queried; the same window keeps its depth and usability.
  if (window != window_) {
    release();
    window_ = static_cast<std::uint32_t>(window);
    usable_ = false;
    // The window's depth decides the pixmap's; its pixels must be 32 bits in
    // the client's (little-endian) order, as an RGB32 image has them.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window_), nullptr);
    if (geometry) {
      depth_ = geometry->depth;
      // XCB allocates the reply with malloc, and the caller frees it.
      std::free(geometry);
      const xcb_setup_t* setup = xcb_get_setup(c_);
      bool thirtyTwoBits = false;
      for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth_) thirtyTwoBits = it.data->bits_per_pixel == 32;
      // Raw RGB32 rows are sent as Z-pixmap data, so the copy is used only for depth 24 or 32
      // stored in 32 bits, with LSB-first servers and little-endian clients.
      usable_ = (depth_ == 24 || depth_ == 32) && thirtyTwoBits &&
                setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST && QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    }
  }
  if (!usable_) return false;
  if (!pixmap_ || size != size_) {
    if (pixmap_) xcb_free_pixmap(c_, pixmap_);
    pixmap_ = xcb_generate_id(c_);
    xcb_create_pixmap(c_, depth_, pixmap_, window_, static_cast<std::uint16_t>(size.width()),
                      static_cast<std::uint16_t>(size.height()));
    size_ = size;
  }
  if (!gc_) {
    gc_ = xcb_generate_id(c_);
    const std::uint32_t noExposures = 0;
    // Graphics exposures are off, so copies within the pixmap send no expose events back.
    xcb_create_gc(c_, gc_, pixmap_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  }
  return true;
}

bool X11BandCopy::seed(std::uintptr_t window, QPoint at, const QImage& frame) {
  valid_ = false;
  // valid_ is cleared first, so a failed seed stops scroll. Sizes over 32767 do not fit the 16-bit
  // coordinates of the requests.
  if (frame.isNull() || frame.width() > 32767 || frame.height() > 32767 || !prepare(window, frame.size())) return false;
  at_ = at;
  put(frame, 0);
  show();
  valid_ = true;
  return true;
}

void X11BandCopy::scroll(int dx, const QImage& strip, int stripX) {
  if (!valid_) return;
  // The kept columns move: with width 800 and dx -5, 795 columns are copied from x 5 to x 0, and
  // the strip fills the freed edge.
  const int kept = size_.width() - std::abs(dx);
  if (kept > 0)
    xcb_copy_area(c_, pixmap_, pixmap_, gc_, static_cast<std::int16_t>(dx < 0 ? -dx : 0), 0,
                  static_cast<std::int16_t>(dx < 0 ? 0 : dx), 0, static_cast<std::uint16_t>(kept),
                  static_cast<std::uint16_t>(size_.height()));
  put(strip, stripX);
  show();
}

void X11BandCopy::put(const QImage& image, int x) {
  // In requests the server takes: rows of the image, as many as fit in one.
  const std::uint32_t stride = static_cast<std::uint32_t>(image.bytesPerLine());
  // The maximum request length is counted in 4-byte units; the request header is subtracted to
  // leave the room for pixel data.
  const std::uint64_t maxBytes = std::uint64_t{xcb_get_maximum_request_length(c_)} * 4 - sizeof(xcb_put_image_request_t);
  // At least one row goes in each request, even when one row alone is larger.
  const int rowsPerRequest = static_cast<int>(std::max<std::uint64_t>(1, maxBytes / stride));
  for (int y = 0; y < image.height(); y += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, image.height() - y);
    xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, static_cast<std::uint16_t>(image.width()),
                  static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0,
                  depth_, stride * static_cast<std::uint32_t>(rows), image.constScanLine(y));
  }
}

void X11BandCopy::show() {
  // The whole pixmap is copied to the window at at_, then flushed so the server draws without
  // waiting for more requests.
  xcb_copy_area(c_, pixmap_, window_, gc_, 0, 0, static_cast<std::int16_t>(at_.x()), static_cast<std::int16_t>(at_.y()),
                static_cast<std::uint16_t>(size_.width()), static_cast<std::uint16_t>(size_.height()));
  xcb_flush(c_);
}

}  // namespace tavo::ticker
