// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmEmbedded.h"

#include <QLayout>
#include <QVBoxLayout>

namespace tavo::creator {

TFmEmbedded::TFmEmbedded(QWidget* panel) : QWidget(panel) {
  // A panel without a layout gets a margin-free vertical one so the form fills it; an existing
  // layout is reused as it is.
  if (!panel->layout()) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  panel->layout()->addWidget(this);
}

}  // namespace tavo::creator
