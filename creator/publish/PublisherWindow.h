// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator's publisher: the main window's publisher buttons open the one
// TFmBroadcaster of the main window, created on first use, at their page.
// Closing the main window closes the publisher too, so its settings are
// written.

#include <QObject>
#include <memory>

#include "creator/main/Publisher.h"

namespace tavo::creator {

class CreatorContext;
class TFmBroadcaster;

class PublisherWindow : public QObject, public Publisher {
 public:
  PublisherWindow();
  ~PublisherWindow() override;
  // The creator whose presentation is published (the publisher belongs to its
  // window, and closes with it); set once, before the first open().
  void attach(CreatorContext& context);
  void open(Page page) override;
  // The window, once it was opened.
  TFmBroadcaster* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CreatorContext* context_ = nullptr;
  TFmBroadcaster* window_ = nullptr;  // owned by the creator's window
};

}  // namespace tavo::creator
