// SPDX-License-Identifier: Apache-2.0
#include "player/bar/LazyBrowserWindow.h"

#include <QPluginLoader>
#include <QWidget>

#include "platform/Messages.h"
#include "player/browser/BrowserFactory.h"

namespace tavo::player {

LazyBrowserWindow::LazyBrowserWindow(platform::Messages& messages, QString pluginFile)
    : messages_(messages), pluginFile_(std::move(pluginFile)) {}

LazyBrowserWindow::~LazyBrowserWindow() = default;

QString LazyBrowserWindow::pluginBeside(const QString& programFolder) {
  return fileBeside(programFolder, kBrowserPluginFileName);
}

// A '/' is added only when the folder is non-empty and lacks one. "/opt/tavo" with "b.so" gives
// "/opt/tavo/b.so"; an empty folder gives the bare file name.
QString LazyBrowserWindow::fileBeside(const QString& programFolder, const QString& fileName) {
  QString folder = programFolder;
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  return folder + fileName;
}

// The geometry, address and handler are stored even before the window exists, so that the first
// show can apply them.
void LazyBrowserWindow::setGeometry(const layout::Rect& rect) {
  geometry_ = rect;
  if (window_) window_->setGeometry(rect);
}

void LazyBrowserWindow::setAddress(const QString& address) {
  address_ = address;
  if (window_) window_->setAddress(address);
}

void LazyBrowserWindow::setLeaveWebHandler(std::function<void(const QString&)> handler) {
  leaveWeb_ = std::move(handler);
  if (window_) window_->setLeaveWebHandler(leaveWeb_);
}

// When loading fails, load has already told the user; window_ stays null, so the next show tries
// again. On success the handler, the geometry (only if one was ever set) and the address are
// applied before the first show.
void LazyBrowserWindow::show() {
  if (!window_) {
    if (!load()) return;
    window_->setLeaveWebHandler(leaveWeb_);
    if (geometry_) window_->setGeometry(*geometry_);
    window_->setAddress(address_);
  }
  window_->show();
}

// There is no factory either because the plugin did not load, in which case the loader's error is
// shown, or because its root object is of another type. A factory that returns no window makes
// this return false without a message.
bool LazyBrowserWindow::load() {
  QPluginLoader loader(pluginFile_);
  QObject* root = loader.instance();
  auto* factory = qobject_cast<BrowserFactory*>(root);
  if (!factory) {
    const QString reason = root ? QString("it is not the Tavo Browser") : loader.errorString();
    messages_.showInfo("The Tavo Browser could not be opened: " + reason +
                       "\nThe page was not shown. Reinstalling the player restores the browser (" +
                       QString(kBrowserPluginFileName) + " beside the program).");
    return false;
  }
  // The plugin stays loaded for the rest of the run: its window lives until the player ends.
  window_.reset(factory->createBrowserWindow());
  return window_ != nullptr;
}

}  // namespace tavo::player
