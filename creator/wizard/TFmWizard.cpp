// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmWizard.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmCustWizardPage.h"
#include "creator/wizard/TFmStep0.h"
#include "creator/wizard/TFmStep5.h"
#include "creator/wizard/TFmStep6.h"
#include "creator/wizard/TFmStep7.h"
#include "creator/wizard/TFmStep10.h"
#include "creator/wizard/TFmStep11.h"
#include "creator/wizard/TFmStep8.h"
#include "creator/wizard/TFmStep9.h"
#include "creator/wizard/TFmStep1.h"
#include "creator/wizard/TFmStep4.h"
#include "creator/wizard/TFmStep2.h"
#include "creator/wizard/TFmStep3.h"
#include "creator/wizard/TFmStepOutline.h"
#include "creator/wizard/WizardPrinting.h"

namespace tavo::creator {

namespace {

// Converts UTF-8 text to a QString using its explicit length, so the view needs no terminating
// null.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

// Builds a fixed-size window with no maximize button. Across the top is a bar of step buttons, one
// per step; the page area sits in the middle and the command buttons along the bottom. The window
// starts on step 0's button.
TFmWizard::TFmWizard(CreatorContext& context)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context) {
  setObjectName("TFmWizard");
  setWindowTitle("Creator");
  setFixedSize(kWidth, kHeight);

  // The step bar: twelve buttons overlapping by 4 pixels, exactly one down.
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  // Each button's left edge is −1 + step × (width − 4). With 12 steps, the last button's right
  // edge is 12 × width − 45, which is about kWidth + 1, so the bar spans the window.
  const int buttonWidth = (kWidth + 2 + 4 * (kStepCount - 1)) / kStepCount;
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.75);
  for (int step = 0; step < kStepCount; ++step) {
    auto* button = new QPushButton(q(stepInfo(step).caption), this);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(q(stepInfo(step).hint));
    button->setFont(small);
    button->setGeometry(-1 + step * (buttonWidth - 4), 0, buttonWidth, 52);
    group_->addButton(button, step);
    button->setObjectName(QString("BtnStep%1").arg(step));
    BtnSteps[static_cast<std::size_t>(step)] = button;
    // Every step starts in kFresh; step 0 is then marked visited.
    setColour(step, kFresh);
  }
  setColour(0, kVisited);
  // The button id is the step number, so a click switches straight to that step.
  connect(group_, &QButtonGroup::idClicked, this, [this](int step) { switchTo(step); });

  PnMiddle = new QWidget(this);
  PnMiddle->setObjectName("PnMiddle");
  // The page panel lies between the step bar (52 pixels plus a 2-pixel gap) and the 38 pixels kept
  // for the bottom buttons.
  PnMiddle->setGeometry(0, 54, kWidth, kHeight - 54 - 38);

  const int barTop = kHeight - 34;
  BtnPrint = new QPushButton("Print", this);
  BtnPrint->setObjectName("BtnPrint");
  BtnPrint->setToolTip("Print current playlist");
  BtnItemUp = new QPushButton("Item Up", this);
  BtnItemUp->setObjectName("BtnItemUp");
  BtnItemDown = new QPushButton("Item Down", this);
  BtnItemDown->setObjectName("BtnItemDown");
  BtnPrev = new QPushButton("Prev", this);
  BtnPrev->setObjectName("BtnPrev");
  BtnPrev->setToolTip("Go to prior step");
  BtnNext = new QPushButton("Next", this);
  BtnNext->setObjectName("BtnNext");
  BtnNext->setToolTip("Go to next step");
  BtnNext->setDefault(true);
  BtnClose = new QPushButton("Close", this);
  BtnClose->setObjectName("BtnClose");
  BtnPrint->setGeometry(8, barTop, 200, 28);
  BtnItemUp->setGeometry(220, barTop, 80, 28);
  BtnItemDown->setGeometry(304, barTop, 80, 28);
  BtnPrev->setGeometry(440, barTop, 90, 28);
  BtnNext->setGeometry(534, barTop, 90, 28);
  BtnClose->setGeometry(656, barTop, 90, 28);
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(BtnItemUp, &QPushButton::clicked, this, [this] { BtnItemUpClick(); });
  connect(BtnItemDown, &QPushButton::clicked, this, [this] { BtnItemDownClick(); });
  connect(BtnPrev, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
  connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
  connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
  BtnSteps[0]->setChecked(true);
}

TFmWizard::~TFmWizard() = default;

// Returns the first live page; every path that creates a page runs leavePage first, so at most one
// entry is set.
TFmEmbedded* TFmWizard::currentPage() const {
  for (const auto& page : pages_)
    if (page) return page.data();
  return nullptr;
}

void TFmWizard::setColour(int step, const QString& colour) {
  colours_[static_cast<std::size_t>(step)] = colour;
  BtnSteps[static_cast<std::size_t>(step)]->setStyleSheet("QPushButton { color: " + colour + "; }");
}

void TFmWizard::selectButton(int step) { BtnSteps[static_cast<std::size_t>(step)]->setChecked(true); }

// The first show centres the window on the primary screen's free area and starts again at step 0.
// A visible but minimized window is only restored. In both cases the window is raised and
// activated.
void TFmWizard::showWizard() {
  if (!isVisible()) {
    setFixedSize(kWidth, kHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    show();
    setColour(0, kVisited);
    selectButton(0);
    switchTo(0);
  } else if (isMinimized()) {
    showNormal();
  }
  raise();
  activateWindow();
}

void TFmWizard::showStep(int step) {
  if (!isStep(step)) return;
  selectButton(step);
  switchTo(step);
}

// Each page is taken out of pages_ before it closes, so currentPage no longer finds it. Free's
// destructor deletes the page whether closePage returns or throws.
void TFmWizard::leavePage() {
  for (auto& page : pages_) {
    if (!page) continue;
    QPointer<TFmEmbedded> leaving = page;
    page.clear();
    // Freed even when saving fails; the error still reaches the caller.
    struct Free {
      QPointer<TFmEmbedded>& p;
      ~Free() { delete p.data(); }
    } free{leaving};
    // The step and close buttons take no focus: a cell editor still open
    // holds the last typed text, which the page saves with the rest.
    for (TQxGrid* grid : leaving->findChildren<TQxGrid*>()) grid->commitOpenEditor();
    leaving->closePage();
  }
}

// Commits open cell editors and saves the page without closing it; the page stays shown.
void TFmWizard::saveOpenPage() {
  for (auto& page : pages_) {
    if (!page) continue;
    for (TQxGrid* grid : page->findChildren<TQxGrid*>()) grid->commitOpenEditor();
    page->savePage();
  }
}

// The old page is always left, and so saved, before anything else happens. If there is no current
// provider (−1) and the target is step 2 or later, askFirstContentProvider is called. When that
// fails, step 1 is shown instead of the chosen step; for example, a click on step 5 lands on step
// 1 with a message.
void TFmWizard::switchTo(int step) {
  const int previous = selected_;
  leavePage();
  if (context_.presentation.currentProvider == -1 && step >= 2 && !context_.askFirstContentProvider()) {
    selectButton(1);
    setColour(previous, kVisited);
    setColour(1, kSelected);
    selected_ = 1;
    printTag_ = 1;
    BtnPrev->setEnabled(true);
    BtnNext->setEnabled(true);
    pages_[1] = createPage(1);
    pages_[1]->FormShow();
    BtnPrint->setText("Print Provider List");
    BtnItemUp->setEnabled(true);
    BtnItemDown->setEnabled(true);
    context_.platform.messages.showInfo("You must enter a content provider before you can add any other data.");
    return;
  }
  setColour(previous, kVisited);
  setColour(step, kSelected);
  selected_ = step;
  BtnPrev->setEnabled(prevEnabled(step));
  BtnNext->setEnabled(nextEnabled(step));
  printTag_ = step;
  enterPage(step);
}

// Pages are created on entry; leavePage deletes them, so each visit builds a fresh page and
// FormShow loads its data anew.
void TFmWizard::enterPage(int step) {
  auto& page = pages_[static_cast<std::size_t>(step)];
  if (!page) page = createPage(step);
  page->FormShow();
  BtnPrint->setText(q(stepInfo(step).printCaption));
  BtnItemUp->setEnabled(stepInfo(step).itemMoves);
  BtnItemDown->setEnabled(stepInfo(step).itemMoves);
}

// Steps without a page class of their own get the outline page, which knows its step number.
TFmEmbedded* TFmWizard::createPage(int step) {
  if (step == 0) return TFmEmbedded::CreateEmbedded<TFmStep0>(context_, PnMiddle);
  if (step == 5) return TFmEmbedded::CreateEmbedded<TFmStep5>(context_, PnMiddle);
  if (step == 6) return TFmEmbedded::CreateEmbedded<TFmStep6>(context_, PnMiddle);
  if (step == 7) return TFmEmbedded::CreateEmbedded<TFmStep7>(context_, PnMiddle);
  if (step == 8) return TFmEmbedded::CreateEmbedded<TFmStep8>(context_, PnMiddle);
  if (step == 9) return TFmEmbedded::CreateEmbedded<TFmStep9>(context_, PnMiddle);
  if (step == 1) return TFmEmbedded::CreateEmbedded<TFmStep1>(context_, PnMiddle);
  if (step == 4) return TFmEmbedded::CreateEmbedded<TFmStep4>(context_, PnMiddle);
  if (step == 2) return TFmEmbedded::CreateEmbedded<TFmStep2>(context_, PnMiddle);
  if (step == 3) return TFmEmbedded::CreateEmbedded<TFmStep3>(context_, PnMiddle);
  if (step == 10) return TFmEmbedded::CreateEmbedded<TFmStep10>(context_, PnMiddle);
  if (step == 11) return TFmEmbedded::CreateEmbedded<TFmStep11>(context_, PnMiddle);
  return TFmEmbedded::CreateEmbedded<TFmStepOutline>(context_, PnMiddle, step);
}

void TFmWizard::BtnNextClick() {
  // Next stops at step 11, the last step shown here.
  if (selected_ <= 10) showStep(selected_ + 1);
}

void TFmWizard::BtnPrevClick() {
  if (selected_ > 0) showStep(selected_ - 1);
}

void TFmWizard::BtnCloseClick() { close(); }

// An error from saving is shown, but the window closes either way.
void TFmWizard::closeEvent(QCloseEvent* event) {
  // The title bar's close box and the Close button both close the page, so
  // that its edits are saved before the wizard goes away.
  try {
    leavePage();
  } catch (const std::exception& e) {
    context_.platform.messages.showError(QString::fromUtf8(e.what()));
  }
  event->accept();
}

void TFmWizard::BtnItemUpClick() {
  // printTag_ follows the selected step, so item moves work only on steps whose stepInfo allows
  // them.
  if (!stepInfo(printTag_).itemMoves) return;
  if (TFmEmbedded* page = currentPage()) page->moveItemUp();
}

void TFmWizard::BtnItemDownClick() {
  if (!stepInfo(printTag_).itemMoves) return;
  if (TFmEmbedded* page = currentPage()) page->moveItemDown();
}

void TFmWizard::BtnPrintClick() {
  if (!stepPrints(printTag_)) return;
  auto* page = dynamic_cast<TFmCustWizardPage*>(currentPage());
  if (!page) return;
  TQxGrid* grid = page->reportGrid();
  if (!grid) return;  // the step's page has no grid yet
  // The report's title is the caption without "Print ".
  printGridReport(context_, *grid, BtnPrint->text().mid(6), this);
}

}  // namespace tavo::creator
