// SPDX-License-Identifier: Apache-2.0
#include "ticker/TQxScrollerAccessible.h"

#include <QCursor>

#include "ticker/TQxScroller.h"
#include "ticker/TScrollerCollection.h"
#include "ticker/TScrollerItem.h"

namespace tavo::ticker {

// Works out which scroller item a screen reader should present, and serves that item's text
// through Qt's accessibility interface. presentedItem picks a band position, hit-tests it and
// walks forward to the first item with text. The position is the mouse's x when the mouse is
// inside the contents, else the middle of the client width. text() reports that item as the
// control's Name, Value and Description. installScrollerAccessibility registers a factory once, so
// that Qt builds one such interface for each scroller it is asked about.
std::optional<int> presentedItem(const TQxScroller& scroller) {
  const TScrollerCollection& items = scroller.Items();
  const int count = items.Count();
  if (count == 0 || scroller.ClientWidth() <= 0) return std::nullopt;
  int x = scroller.ClientWidth() / 2;
  const QPoint mouse = scroller.mapFromGlobal(QCursor::pos());
  // x is measured from the left edge of the contents rectangle; a mouse outside it leaves x at the
  // middle of the client width.
  if (scroller.contentsRect().contains(mouse)) x = mouse.x() - scroller.contentsRect().left();
  const std::optional<Hit> hit = scroller.HitTest(x);
  const int start = hit ? hit->index : 0;
  // The walk wraps and visits each index once: with 5 items and a hit at 3 the order is 3, 4, 0,
  // 1, 2, so gaps and bullets at the end lead back to the first text.
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    if (const TScrollerItem* item = items.Items(i); item && !item->Text1().isEmpty()) return i;
  }
  return std::nullopt;
}

TQxScrollerAccessible::TQxScrollerAccessible(TQxScroller* scroller)
    : QAccessibleWidget(scroller, QAccessible::StaticText) {}

const TQxScroller& TQxScrollerAccessible::scroller() const { return *static_cast<const TQxScroller*>(object()); }

QString TQxScrollerAccessible::text(QAccessible::Text t) const {
  const std::optional<int> index = presentedItem(scroller());
  const TScrollerItem* item = index ? scroller().Items().Items(*index) : nullptr;
  switch (t) {
    case QAccessible::Name: {
      const QString name = QAccessibleWidget::text(t);
      if (!item) return name;
      // An accessible name already set on the widget becomes a prefix: "Prices" and "Oil up" give
      // "Prices: Oil up".
      return name.isEmpty() ? item->Text1() : name + ": " + item->Text1();
    }
    case QAccessible::Value:
      return item ? item->Text1() : QString();
    case QAccessible::Description:
      if (item && !item->Hyperlink().isEmpty()) return "Link: " + item->Hyperlink();
      // An item without a link reports "No link"; with no item at all the widget's own description
      // is kept.
      return item ? QString("No link") : QAccessibleWidget::text(t);
    default:
      return QAccessibleWidget::text(t);
  }
}

namespace {

QAccessibleInterface* scrollerFactory(const QString& className, QObject* object) {
  if (object && object->isWidgetType() && className == QLatin1String(TQxScroller::staticMetaObject.className()))
    return new TQxScrollerAccessible(static_cast<TQxScroller*>(object));
  // nullptr tells Qt this factory does not handle the object.
  return nullptr;
}

}  // namespace

void installScrollerAccessibility() {
  // A function-local static is initialised once, and thread-safely, so the factory is installed a
  // single time however often this is called.
  static const bool installed = [] {
    QAccessible::installFactory(scrollerFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace tavo::ticker
