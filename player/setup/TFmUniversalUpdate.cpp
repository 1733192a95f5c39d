// SPDX-License-Identifier: Apache-2.0
#include "player/setup/TFmUniversalUpdate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tavo::player {

// A fixed 494x369 window that stays on top. It opens with the range 00:00 to 06:00 and the Daily
// basis.
TFmUniversalUpdate::TFmUniversalUpdate(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Universal Update");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
  setFixedSize(494, 369);

  auto* outer = new QVBoxLayout(this);
  auto* group = new QGroupBox(" Change Universal Update Time ", this);
  auto* g = new QVBoxLayout(group);
  auto* intro = new QLabel("The Tavo Player will update subscribers included in the Universal Update between:", group);
  intro->setWordWrap(true);
  g->addWidget(intro);

  auto* times = new QHBoxLayout;
  // Both fields show 24-hour time as HH:mm.
  TimeFrom = new QTimeEdit(QTime(0, 0), group);
  TimeTo = new QTimeEdit(QTime(6, 0), group);
  TimeFrom->setDisplayFormat("HH:mm");
  TimeTo->setDisplayFormat("HH:mm");
  times->addWidget(TimeFrom);
  times->addWidget(new QLabel("and", group));
  times->addWidget(TimeTo);
  times->addStretch();
  g->addLayout(times);

  auto* basis = new QHBoxLayout;
  CBxBasis = new QComboBox(group);
  CBxBasis->addItems({"Hourly", "Daily", "Weekly", "Monthly", "Yearly"});
  // Index 1 of Hourly, Daily, Weekly, Monthly, Yearly selects Daily.
  CBxBasis->setCurrentIndex(1);
  basis->addWidget(new QLabel("On a", group));
  basis->addWidget(CBxBasis);
  basis->addWidget(new QLabel("basis", group));
  basis->addStretch();
  g->addLayout(basis);

  for (const char* text :
       {"The Universal Update lets you select a time range when all subscriber presentations can be downloaded "
        "together.",
        "A random time within the range is selected to download.  This prevents Tavo Players installed around the "
        "world from downloading subscriber content all at once."}) {
    auto* l = new QLabel(text, group);
    l->setWordWrap(true);
    g->addWidget(l);
  }
  g->addStretch();
  outer->addWidget(group);

  auto* buttons = new QHBoxLayout;
  BtnOK = new QPushButton("OK", this);
  BtnOK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addStretch();
  outer->addLayout(buttons);
  // OK is the only button, and it gives Accepted, which the wizard checks before saving the
  // values.
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);

  // screen() can be null before the window is shown, and the window is then left where it is. For
  // example, a 1920x1080 screen has its centre at (959,539) and the window's rect centre is
  // (246,184), so the window moves to (713,355).
  if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

}  // namespace tavo::player
