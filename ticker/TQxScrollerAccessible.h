// SPDX-License-Identifier: Apache-2.0
#pragma once
// The scroller for screen readers and the keyboard: the item a user is
// looking at is the one under the mouse while the mouse is over the control,
// else the one in the middle of the view; gaps and bullets lead to the next
// item with text. Screen readers hear its text as the control's value and
// its link in the description.

#include <QAccessibleWidget>
#include <optional>

namespace tavo::ticker {

class TQxScroller;

// The index of the item presented now (see above), or nullopt when the band
// holds no item with text.
std::optional<int> presentedItem(const TQxScroller& scroller);

class TQxScrollerAccessible : public QAccessibleWidget {
 public:
  explicit TQxScrollerAccessible(TQxScroller* scroller);
  QString text(QAccessible::Text t) const override;

 private:
  const TQxScroller& scroller() const;
};

// Makes Qt's accessibility use TQxScrollerAccessible for every scroller
// (once; later calls do nothing). Cheap: nothing is made until a screen
// reader asks.
void installScrollerAccessibility();

}  // namespace tavo::ticker
