// SPDX-License-Identifier: Apache-2.0
#pragma once
// Helpers on controls shared by the programs' forms.

#include <QString>

#include "platform/DialogOwner.h"

class QWidget;
class QComboBox;

namespace tavo {

// Disables the container and every control inside it; the captions of panels,
// group boxes, radio groups and labels turn grey (128, 128, 128).
void disableTree(QWidget* container);
// The reverse: enabled, with black captions.
void enableTree(QWidget* container);
// Left edge = (parent width - control width) / 2, remainder dropped.
void centerInParent(QWidget* control);
// The window a dialog asked for now belongs to (see platform/DialogOwner.h).
using platform::dialogOwner;
// Places a top-level dialog in the middle of `owner`'s window (on the screen
// when there is none), so that it opens where the user is working.
void centreOnOwner(QWidget& dialog, const QWidget* owner);
// The same for a dialog that has already taken its size (as in its showEvent).
void placeOverOwner(QWidget& dialog, const QWidget* owner);
// Stretches the control across its parent's client area from `left` to `rightMargin` before its right edge.
void fillWidth(QWidget* control, int left, int rightMargin);
// Stretches the control from `top` to `bottomMargin` above the parent's bottom edge.
void fillHeight(QWidget* control, int top, int bottomMargin);
// The sub-folders whose names do not begin with ".", sorted without regard to
// case, become the combo box's items.
void fillComboWithSubfolders(const QString& folder, QComboBox* combo);

}  // namespace tavo
