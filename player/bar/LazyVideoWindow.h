// SPDX-License-Identifier: Apache-2.0
#pragma once
// The video window made on first use: the runner and the bar hold this port
// from the start, and the window (its controls, and later its media player) is
// built when an item is first played in it. Until then it is not visible and
// has no question panel, so every other request has nothing to act on.
//
// The window needs the media plugin; when it cannot be made (the maker returns
// null, having told the user why), the item is not played and `unavailable`
// is called, as if the window had closed at once, so that the runner leaves
// video mode and brings back a bar the item's options had hidden. The next
// Play tries again.
//
// A prepare() makes the window too (`make(true)`: ahead of a Play, so a
// missing plugin is not reported then but by the Play).

#include <functional>

#include "common/StartupTrace.h"
#include "player/bar/BarPeers.h"

namespace tavo::player {

class LazyVideoWindow final : public VideoWindowPort {
 public:
  LazyVideoWindow(std::function<VideoWindowPort*(bool ahead)> make, std::function<void()> unavailable = {})
      : make_(std::move(make)), unavailable_(std::move(unavailable)) {}

  bool made() const { return made_ != nullptr; }

  bool isVisible() const override { return made_ && made_->isVisible(); }
  void startItem(const playlist::VideoRequest& request) override {
    trace::mark("video start");  // the first Play, for the video benchmark
    if (!made_) made_ = make_(false);
    if (made_)
      made_->startItem(request);
    else if (unavailable_)
      unavailable_();
  }
  void restart() override {
    if (made_) made_->restart();
  }
  void pause() override {
    if (made_) made_->pause();
  }
  void doubleRate() override {
    if (made_) made_->doubleRate();
  }
  void backTenSeconds() override {
    if (made_) made_->backTenSeconds();
  }
  void closeVideo() override {
    if (made_) made_->closeVideo();
  }
  void prepare(const playlist::VideoRequest& request) override {
    if (!made_) made_ = make_(true);
    if (made_) made_->prepare(request);
  }
  void dropPrepared() override {
    if (made_) made_->dropPrepared();
  }
  QString promptLink() const override { return made_ ? made_->promptLink() : QString(); }
  QString promptText() const override { return made_ ? made_->promptText() : QString(); }
  QString promptHotlink() const override { return made_ ? made_->promptHotlink() : QString(); }
  QSize windowSize() const override { return made_ ? made_->windowSize() : QSize(); }
  QSize promptPanelSize() const override { return made_ ? made_->promptPanelSize() : QSize(); }
  void showPromptPanel(QPoint topLeft, const QString& question) override {
    if (made_) made_->showPromptPanel(topLeft, question);
  }
  void hidePromptPanel() override {
    if (made_) made_->hidePromptPanel();
  }
  void giveFocus() override {
    if (made_) made_->giveFocus();
  }
  void bringToFront() override {
    if (made_) made_->bringToFront();
  }

 private:
  std::function<VideoWindowPort*(bool ahead)> make_;
  std::function<void()> unavailable_;
  VideoWindowPort* made_ = nullptr;
};

}  // namespace tavo::player
