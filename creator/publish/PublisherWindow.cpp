// SPDX-License-Identifier: Apache-2.0
#include "creator/publish/PublisherWindow.h"

#include <QEvent>

#include "creator/main/TFmMain.h"
#include "creator/publish/TFmBroadcaster.h"

namespace tavo::creator {

PublisherWindow::PublisherWindow() = default;
PublisherWindow::~PublisherWindow() = default;

void PublisherWindow::attach(TFmMain& main) {
  main_ = &main;
  main.installEventFilter(this);
  connect(&main, &QObject::destroyed, this, [this] {
    main_ = nullptr;
    window_ = nullptr;
  });
}

void PublisherWindow::open(Page page) {
  if (!main_) return;
  if (!window_) window_ = new TFmBroadcaster(*main_);
  window_->showPage(page);
}

bool PublisherWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_ && event->type() == QEvent::Close && window_ && window_->isVisible()) window_->close();
  return QObject::eventFilter(watched, event);
}

}  // namespace tavo::creator
