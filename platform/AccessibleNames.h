// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a screen reader says for a control: its name, and what it does. Every
// control that can take the keyboard focus gets a name; a control with a
// caption of its own (a button, a check box) reads by that caption.

#include <QString>
#include <QWidget>

namespace tavo::platform {

inline void describe(QWidget* control, const QString& name, const QString& description = {}) {
  if (!control) return;
  control->setAccessibleName(name);
  control->setAccessibleDescription(description);
}

}  // namespace tavo::platform
