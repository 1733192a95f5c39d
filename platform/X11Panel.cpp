// SPDX-License-Identifier: Apache-2.0
#include "platform/X11Panel.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/Log.h"

namespace tavo::platform::x11 {

namespace {

// Null off X11 or without Qt's X11 native interface; each public call then returns early.
xcb_connection_t* connection() {
  if (!available()) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// only_if_exists is 0, so an unknown name is interned rather than refused. The call waits for the
// server's reply, which is malloc'd and so released with free. XCB_ATOM_NONE on error.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t a = reply->atom;
  std::free(reply);
  return a;
}

}  // namespace

bool available() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void setDockType(QWidget* window, bool dock) {
  xcb_connection_t* c = connection();
  if (!c || !window) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t type = atom(c, dock ? "_NET_WM_WINDOW_TYPE_DOCK" : "_NET_WM_WINDOW_TYPE_NORMAL");
  // A single 32-bit ATOM replaces the whole window-type list.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
  xcb_flush(c);
  qCDebug(log::screen) << "window type" << (dock ? "dock" : "normal");
}

void setStrut(QWidget* window, const std::optional<std::array<std::uint32_t, 12>>& strut) {
  xcb_connection_t* c = connection();
  if (!c || !window) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t partial = atom(c, "_NET_WM_STRUT_PARTIAL"), plain = atom(c, "_NET_WM_STRUT");
  if (strut) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, partial, XCB_ATOM_CARDINAL, 32, 12, strut->data());
    // _NET_WM_STRUT takes only the first four values of the partial array: left, right, top and
    // bottom.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, plain, XCB_ATOM_CARDINAL, 32, 4, strut->data());
  } else {
    xcb_delete_property(c, id, partial);
    xcb_delete_property(c, id, plain);
  }
  // Requests are buffered; the flush sends them without waiting for the server.
  xcb_flush(c);
  if (strut)
    qCDebug(log::screen) << "reserved: top" << (*strut)[2] << "bottom" << (*strut)[3];
  else
    qCDebug(log::screen) << "reserves nothing";
}

// Finds the root window through the window's tree, then reads the root's geometry; each reply is
// freed before the next step.
int rootHeight(QWidget* window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return 0;
  xcb_query_tree_reply_t* tree =
      xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(window->winId())), nullptr);
  if (!tree) return 0;
  const xcb_window_t root = tree->root;
  std::free(tree);
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr);
  if (!geometry) return 0;
  const int height = geometry->height;
  std::free(geometry);
  return height;
}

}  // namespace tavo::platform::x11
