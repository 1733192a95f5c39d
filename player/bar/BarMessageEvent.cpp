// SPDX-License-Identifier: Apache-2.0
#include "player/bar/BarMessageEvent.h"

#include <QCoreApplication>

namespace tavo::player {

QEvent::Type BarMessageEvent::eventType() {
  // The type is registered on the first call, and every BarMessageEvent shares it from then on.
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

int sendBarMessage(QObject* bar, BarMessage message) {
  if (!bar) return 0;
  BarMessageEvent event(message);
  // sendEvent returns after the bar has handled the event, so result holds its answer, or 0 if the
  // bar left it unset.
  QCoreApplication::sendEvent(bar, &event);
  return event.result;
}

}  // namespace tavo::player
