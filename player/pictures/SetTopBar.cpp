// SPDX-License-Identifier: Apache-2.0
#include "player/pictures/SetTopBar.h"

#include <QLabel>
#include <QToolButton>

#include "player/bar/Glyphs.h"
#include "player/logic/PictureLayout.h"
#include "player/pictures/SetWindowHost.h"

#include <QShortcut>

#include "platform/BarKeys.h"

namespace tavo::player::pictures {

namespace {

// `name` is what screen readers call the button.
QToolButton* flatButton(QWidget* parent, const char* objectName, const QString& name, QSize size, glyphs::Glyph glyph,
                        const QString& hint) {
  // Auto-raise gives a flat button that shows its frame only under the pointer; the glyph is drawn
  // at the button's own size and used as its icon size, so it fills the button.
  auto* b = new QToolButton(parent);
  b->setObjectName(objectName);
  b->setAutoRaise(true);
  b->resize(size);
  b->setIcon(QIcon(glyphs::glyph(glyph, size)));
  b->setIconSize(size);
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setToolTip(hint);
  b->setAccessibleName(name);
  return b;
}

}  // namespace

// The bar is a label over the window's top strip, and every control is made a child of PnTop, so
// they move and hide with it; the buttons' positions are left for layOut to set.
SetTopBar::SetTopBar(QWidget* window) {
  using glyphs::Glyph;
  PnTop = new QLabel(window);
  PnTop->setObjectName("PnTop");
  PnTop->setAutoFillBackground(true);
  PnTop->setAlignment(Qt::AlignCenter);
  PnTop->setTextFormat(Qt::PlainText);  // captions come from the presentation: shown as written
  QPalette p = PnTop->palette();
  p.setColor(QPalette::Window, QColor(236, 236, 242));
  p.setColor(QPalette::WindowText, Qt::black);
  PnTop->setPalette(p);
  QFont bold = PnTop->font();
  bold.setBold(true);
  PnTop->setFont(bold);
  // The width follows the window at construction; setWidth updates it later.
  PnTop->setGeometry(0, 0, window->width(), kTopBarHeight);

  LbImageNum = new QLabel(PnTop);
  LbImageNum->setObjectName("LbImageNum");
  LbImageNum->setTextFormat(Qt::PlainText);
  // Only the position is set here, since the number's text comes from whoever steps through the
  // pictures.
  LbImageNum->move(kImageNumLeft, 3);

  const QSize step(kStepButtonWidth, kStepButtonHeight), small(kSmallButtonWidth, kSmallButtonHeight);
  // Prev and Next get an accessible name but no tooltip; Pause and Play get both.
  BtnPrev = flatButton(PnTop, "BtnPrev", "Previous Picture", step, Glyph::RewindPlaylist, {});
  BtnNext = flatButton(PnTop, "BtnNext", "Next Picture", step, Glyph::FastForwardPlaylist, {});
  BtnPause = flatButton(PnTop, "BtnPause", "Pause", step, Glyph::PausePlaylist, "Pause");
  BtnPlay = flatButton(PnTop, "BtnPlay", "Play", step, Glyph::PlayPlaylist, "Play");
  BtnMinimize = flatButton(PnTop, "BtnMinimize", "Minimize", small, Glyph::Minimize, {});
  BtnClose = flatButton(PnTop, "BtnClose", "Close", small, Glyph::Close, {});
  PnTop->setAccessibleName("Caption");
  LbImageNum->setAccessibleName("Picture number");
  // Tab, the arrows, Space and Enter reach the buttons; Escape closes the window.
  auto* keys = new platform::BarKeys(window);
  // Play and Pause are both watched, because which one is hidden changes with showRunning and
  // showPaused.
  for (QToolButton* b : {BtnPrev, BtnPause, BtnPlay, BtnNext, BtnMinimize, BtnClose}) keys->watch(b);
  // The shortcut belongs to the window, so Escape closes it whichever child has focus.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);

  // The label's size is fixed once by adjustSize, so showPaused can place it from its width; it
  // starts out hidden, as the window opens running.
  LbPaused = new QLabel("(Paused)", PnTop);
  LbPaused->setObjectName("LbPaused");
  QPalette maroon = LbPaused->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  LbPaused->setPalette(maroon);
  LbPaused->setFont(bold);
  LbPaused->adjustSize();
  LbPaused->hide();
}

// Only the width changes; the bar keeps its fixed height at the window's top.
void SetTopBar::setWidth(int width) { PnTop->setGeometry(0, 0, width, kTopBarHeight); }

// topBar works out the left edges from the screen width and the menu picture's place; this method
// only applies them.
void SetTopBar::layOut(int screenWidth, const SetWindowHost& host) {
  const TopBar t = topBar(screenWidth, host.menuImageLeft(), host.menuImageWidth());
  // The buttons are centred vertically in the bar; for example, a 16-pixel-high button in the
  // 20-pixel bar gets a top of (20 - 16) / 2 = 2.
  const int stepTop = (kTopBarHeight - kStepButtonHeight) / 2;
  const int smallTop = (kTopBarHeight - kSmallButtonHeight) / 2;
  BtnClose->move(t.closeLeft, smallTop);
  BtnMinimize->move(t.minimizeLeft, smallTop);
  BtnNext->move(t.nextLeft, stepTop);
  BtnPrev->move(t.prevLeft, stepTop);
  BtnPause->move(t.pauseLeft, stepTop);
  BtnPlay->move(t.playLeft, stepTop);
}

void SetTopBar::showRunning() {
  BtnPlay->hide();
  BtnPause->show();
  LbPaused->hide();
}

// The label is placed from BtnPause's x even though that button is now hidden; a hidden widget
// keeps the position layOut gave it.
void SetTopBar::showPaused() {
  BtnPause->hide();
  BtnPlay->show();
  // Centred vertically in the bar by the label's own height.
  LbPaused->move(pausedLabelLeft(BtnPause->x(), LbPaused->width()), (kTopBarHeight - LbPaused->height()) / 2);
  LbPaused->show();
}

}  // namespace tavo::player::pictures
