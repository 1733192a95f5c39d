// SPDX-License-Identifier: Apache-2.0
#include "creator/publish/PublisherWindow.h"

#include <QEvent>

#include "creator/main/CreatorContext.h"
#include "creator/publish/TFmBroadcaster.h"

namespace tavo::creator {

PublisherWindow::PublisherWindow() = default;
PublisherWindow::~PublisherWindow() = default;

// Filtering the main window's events lets its Close close the publisher as well. When the context
// is destroyed, the lambda clears both pointers, so open() and eventFilter() then do nothing.
void PublisherWindow::attach(CreatorContext& context) {
  context_ = &context;
  if (context.window) context.window->installEventFilter(this);
  connect(&context, &QObject::destroyed, this, [this] {
    context_ = nullptr;
    window_ = nullptr;
  });
}

void PublisherWindow::open(Page page) {
  if (!context_) return;
  // The window is made once, as a child of the creator's window, and reused for every later page.
  if (!window_) window_ = new TFmBroadcaster(*context_);
  window_->showPage(page);
}

bool PublisherWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event is never consumed here; it goes on to the main window unchanged.
  if (context_ && watched == context_->window && event->type() == QEvent::Close && window_ && window_->isVisible())
    window_->close();
  return QObject::eventFilter(watched, event);
}

}  // namespace tavo::creator
