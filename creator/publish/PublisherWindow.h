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

class TFmMain;
class TFmBroadcaster;

class PublisherWindow : public QObject, public Publisher {
 public:
  PublisherWindow();
  ~PublisherWindow() override;
  // The main window whose presentation is published; set once, before the first open().
  void attach(TFmMain& main);
  void open(Page page) override;
  // The window, once it was opened.
  TFmBroadcaster* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TFmMain* main_ = nullptr;
  TFmBroadcaster* window_ = nullptr;  // owned by the main window
};

}  // namespace tavo::creator
