// SPDX-License-Identifier: Apache-2.0
#pragma once
// Recording stand-ins for the windows the bar talks to: each keeps what the
// bar asked of it, in order, so that tests can check the bar's requests.

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "player/bar/BarPeers.h"

namespace tavo::player::test {

// Calls in the order they were made, as short texts ("show", "close", "top 50").
class CallLog {
 public:
  // Appends to `calls`, which tests compare as a whole list, so both the wording and the order of
  // each entry matter.
  void add(const QString& call) { calls << call; }
  QStringList calls;
};

// A set window that records what it was told.
template <class Port>
class RecordingSetWindow : public Port, public CallLog {
 public:
  // Reports only the `visible` flag, and only `show` and `close` change it; moving the window or
  // setting its top leaves it as it was.
  bool isVisible() const override { return visible; }
  void close() override {
    add("close");
    visible = false;
  }
  // Keeps the whole rectangle and also copies its top into `top`, so `top` holds whichever of
  // `setGeometry` or `setTop` ran last.
  void setGeometry(const layout::Rect& r) override {
    add("geometry");
    geometry = r;
    top = r.top;
  }
  void setTop(int t) override {
    add("top " + QString::number(t));
    top = t;
  }
  void setFolder(const std::string& f) override {
    add("folder");
    folder = f;
  }
  void show() override {
    add("show");
    visible = true;
  }

  // All start unset: not visible, no geometry, an empty folder and a top of -1 until the bar sends
  // one.
  bool visible = false;
  std::optional<layout::Rect> geometry;
  std::string folder;
  int top = -1;
};

// Pausing and resuming are only logged; neither touches `visible`, `top` or the geometry.
class RecordingSlideshow : public RecordingSetWindow<SlideshowWindowPort> {
 public:
  void pause() override { add("pause"); }
  void resumeCycle() override { add("resume cycle"); }
};

class RecordingThumbnails : public RecordingSetWindow<ThumbnailViewerPort> {
 public:
  // Logs the call and keeps the widget, so tests can check which window the thumbnails were told
  // to treat as the main one.
  void setMainWindow(QWidget* bar) override {
    add("main window");
    mainWindow = bar;
  }
  QWidget* mainWindow = nullptr;
};

class RecordingBrowser : public BrowserWindowPort, public CallLog {
 public:
  void setGeometry(const layout::Rect& r) override { geometry = r; }
  void setAddress(const QString& a) override { address = a; }
  void show() override { add("show " + address); }
  std::optional<layout::Rect> geometry;
  QString address;
};

// Logs nothing to a `CallLog`; it only keeps each project file it was shown for, in call order.
class RecordingSetup : public SetupWizardPort {
 public:
  void runModal(const std::string& projectFile) override { shownFor.push_back(projectFile); }
  std::vector<std::string> shownFor;
};

// Keeps a copy of each request and runs no dialog, so no setting changes through it.
class RecordingPreferences : public PreferencesDialogPort {
 public:
  void runModal(const Request& r) override { requests.push_back(r); }
  std::vector<Request> requests;
};

class RecordingPlaylist : public PlaylistRunnerPort, public CallLog {
 public:
  // Logs a bare "load" and keeps the folder in `loadedFrom`, so the order and the folders can be
  // checked separately.
  void loadPlaylist(const std::string& folder) override {
    add("load");
    loadedFrom.push_back(folder);
  }
  void start() override { add("start"); }
  void stop() override { add("stop"); }
  void play() override { add("play"); }
  void pause() override { add("pause"); }
  void fastForward() override { add("fast forward"); }
  void rewind() override { add("rewind"); }
  void setVideoMode(bool on) override { add(on ? "video mode on" : "video mode off"); }
  std::vector<std::string> loadedFrom;
};

class RecordingVideo : public VideoWindowPort, public CallLog {
 public:
  bool isVisible() const override { return visible; }
  // Logs the item's file name, keeps the whole request and becomes visible; only `closeVideo`
  // hides it again.
  void startItem(const playlist::VideoRequest& r) override {
    add("start " + QString::fromStdString(r.itemFile));
    request = r;
    visible = true;
  }
  void restart() override { add("restart"); }
  void pause() override { add("pause"); }
  void doubleRate() override { add("double rate"); }
  void backTenSeconds() override { add("back 10 s"); }
  void closeVideo() override {
    add("close");
    visible = false;
  }
  // The three prompt texts are handed back exactly as a test stored them in the fields below.
  QString promptLink() const override { return link; }
  QString promptText() const override { return question; }
  QString promptHotlink() const override { return hotlink; }
  QSize windowSize() const override { return size; }
  QSize promptPanelSize() const override { return panelSize; }
  void showPromptPanel(QPoint topLeft, const QString& q) override {
    add("show panel");
    panelAt = topLeft;
    panelText = q;
    panelShown = true;
  }
  void hidePromptPanel() override {
    add("hide panel");
    panelShown = false;
  }
  void giveFocus() override { add("focus"); }
  void bringToFront() override { add("front"); }

  bool visible = false;
  playlist::VideoRequest request;
  QString link, question, hotlink;
  // Fixed sizes the bar reads when it places the prompt panel: a 640 by 480 window and a 301 by
  // 101 panel.
  QSize size{640, 480}, panelSize{301, 101};
  std::optional<QPoint> panelAt;
  QString panelText;
  bool panelShown = false;
};

struct RecordingPeers {
  RecordingSlideshow slideshow;
  RecordingThumbnails thumbnails;
  RecordingBrowser browser;
  RecordingSetup setup;
  RecordingPreferences preferences;
  RecordingPlaylist playlist;
  RecordingVideo video;
  // Returns pointers into this object, so it must outlive every `BarPeers` built from it; tests
  // copy the result and swap one pointer, such as the preferences or the browser.
  BarPeers ports() {
    return {&slideshow, &thumbnails, &browser, &setup, &preferences, &playlist, &video};
  }
};

}  // namespace tavo::player::test
