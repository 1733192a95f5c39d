// SPDX-License-Identifier: Apache-2.0
#include "platform/BarKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace tavo::platform {

// The bar is the QObject parent, so this filter is deleted with the bar; bar_ is kept only to ask
// whether a control is visible within it.
BarKeys::BarKeys(QWidget* bar) : QObject(bar), bar_(bar) {}

void BarKeys::watch(QWidget* control, std::function<void()> activate) {
  if (!control) return;
  // A control that is watched twice keeps its first place in the order, which is the order the
  // arrow keys follow.
  if (std::find(controls_.begin(), controls_.end(), control) == controls_.end()) controls_.push_back(control);
  // Tab reaches it; a click does not take the focus from where the user types.
  control->setFocusPolicy(Qt::TabFocus);
  control->installEventFilter(this);
  // An empty `activate` stores nothing, so a callback from an earlier watch of the same control
  // stays in force.
  if (activate) activations_[control] = std::move(activate);
  // Forgetting a destroyed control keeps neighbour() and the activation map free of dangling
  // pointers; `this` as the context ends the connection if this object goes first.
  connect(control, &QObject::destroyed, this, [this, control] {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    activations_.erase(control);
  });
}

QWidget* BarKeys::neighbour(QWidget* from, bool forward) const {
  const auto at = std::find(controls_.begin(), controls_.end(), from);
  if (at == controls_.end() || controls_.empty()) return nullptr;
  const std::size_t n = controls_.size();
  std::size_t i = static_cast<std::size_t>(at - controls_.begin());
  // Walks the ring at most n-1 steps and wraps around. With three controls, going back from index
  // 0 gives (0+3-1)%3 = 2. Hidden, disabled and unfocusable controls are skipped, and none found
  // gives null.
  for (std::size_t step = 1; step < n; ++step) {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    QWidget* w = controls_[i];
    if (w->isVisibleTo(bar_) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) return w;
  }
  return nullptr;
}

bool BarKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* control = qobject_cast<QWidget*>(watched);
  auto* key = static_cast<QKeyEvent*>(event);
  // Any modifier but the keypad one lets the key through, so Shift or Ctrl combinations keep their
  // usual meaning, while keypad arrows and Enter count.
  if (!control || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return QObject::eventFilter(watched, event);
  switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
      const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
      if (QWidget* next = neighbour(control, forward)) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      // The arrow is eaten even with no neighbour, so it never reaches the control.
      return true;
    }
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A given activation takes precedence over a button's own click.
      if (auto found = activations_.find(control); found != activations_.end()) {
        found->second();
        return true;
      }
      if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // Holding the key clicks a button once; given activations, by contrast, run on every
        // repeat.
        if (key->isAutoRepeat()) return true;
        button->click();
        return true;
      }
      // False lets the key reach the control itself.
      return false;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace tavo::platform
