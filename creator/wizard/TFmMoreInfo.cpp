// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmMoreInfo.h"

#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include "platform/OpenOrSay.h"
#include "common/PresentationPath.h"
#include "creator/logic/WizardSteps.h"
#include "creator/main/CreatorContext.h"

namespace tavo::creator {

namespace {

// Row r of the list stands for topic r + 1; the list click handler and both arrows rely on this
// mapping. The twelve entries cover topics 1 to 12.
const char* const kSteps[] = {"Step 1 - Define Content Providers", "Step 2 - Create Slideshow",
                              "Step 3 - Create Thumbnails",        "Step 4 - Player Appearance",
                              "Step 5 - Create Playlists",         "Step 6 - Assign Playlist Text",
                              "Step 7 - Presentation Options",     "Step 8 - Button Assignments",
                              "Step 9 - Search Engines",           "Step 10 - Broadcast Options",
                              "Test Presentation",                 "Publish Presentation"};

}  // namespace

// `topic` is 1-based: the constructor selects row topic - 1 and loads that topic's page.
TFmMoreInfo::TFmMoreInfo(CreatorContext& context, int topic, QWidget* wizard)
    : QDialog(wizard, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      context_(context) {
  setObjectName("TFmMoreInfo");
  setWindowTitle("Tavo EZ-Step Wizard, Information & Instructions");
  resize(755, 489);
  WebBrowser = new QTextBrowser(this);
  WebBrowser->setObjectName("WebBrowser");
  WebBrowser->setOpenExternalLinks(true);
  auto* label = new QLabel("All Steps", this);
  label->setGeometry(8, 4, 200, 18);
  LBxSteps = new QListWidget(this);
  LBxSteps->setObjectName("LBxSteps");
  for (const char* step : kSteps) LBxSteps->addItem(step);
  BtnPriorArrow = new QPushButton(QString::fromUtf8("\u25C0"), this);
  BtnPriorArrow->setObjectName("BtnPriorArrow");
  BtnNextArrow = new QPushButton(QString::fromUtf8("\u25B6"), this);
  BtnNextArrow->setObjectName("BtnNextArrow");
  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnPrintInstructions = new QPushButton("Print Instructions", this);
  BtnPrintInstructions->setObjectName("BtnPrintInstructions");
  BtnCompleteInstructions = new QPushButton("Complete Tavo Instructions", this);
  BtnCompleteInstructions->setObjectName("BtnCompleteInstructions");
  BtnCompleteInstructions->setToolTip("Tavo Creator User Guide & Screenshot Videos");
  // Only user changes reach this slot: selectRow blocks the list's signals, so rows set in code
  // never load a topic twice.
  connect(LBxSteps, &QListWidget::currentRowChanged, this, [this](int) { LBxStepsClick(); });
  connect(BtnNextArrow, &QPushButton::clicked, this, [this] { BtnNextArrowClick(); });
  connect(BtnPriorArrow, &QPushButton::clicked, this, [this] { BtnPriorArrowClick(); });
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnPrintInstructions, &QPushButton::clicked, this, [this] { BtnPrintInstructionsClick(); });
  connect(BtnCompleteInstructions, &QPushButton::clicked, this, [this] { BtnCompleteInstructionsClick(); });

  // Without a wizard, the position Qt picks stays.
  if (wizard) move(wizard->geometry().left(), wizard->geometry().top() + 59);
  // The row is set with signals blocked, so this loadTopic call is the only load at start.
  selectRow(topic - 1);
  loadTopic(topic);
}

// The controls are placed by hand on every resize: the list keeps 220 pixels and the browser takes
// the rest. At the starting 755 x 489, the browser starts at x 236 and is 755 - 28 - 220 = 507
// wide and 489 - 48 = 441 high.
void TFmMoreInfo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int listWidth = 220;
  LBxSteps->setGeometry(8, 24, listWidth, height() - 110);
  BtnPriorArrow->setGeometry(8, height() - 80, 40, 28);
  BtnNextArrow->setGeometry(52, height() - 80, 40, 28);
  WebBrowser->setGeometry(listWidth + 16, 4, width() - 28 - listWidth, height() - 48);
  BtnOk->setGeometry(width() - 100, height() - 38, 90, 28);
  BtnPrintInstructions->setGeometry(width() - 240, height() - 38, 130, 28);
  BtnCompleteInstructions->setGeometry(8, height() - 38, 220, 28);
}

void TFmMoreInfo::selectRow(int row) {
  // The blocker lets signals through again when it goes out of scope, at the end of this method.
  const QSignalBlocker block(LBxSteps);
  LBxSteps->setCurrentRow(row);
}

void TFmMoreInfo::loadTopic(int topic) {
  topic_ = topic;
  // The caption changes even when the topic has no page file.
  setWindowTitle(QString::fromStdString(moreInfoCaption(topic)));
  const std::string file = helpPageOf(topic);
  // A topic without a help page keeps the old page and shownFile_, though topic_ and the caption
  // have already changed.
  if (file.empty()) return;
  const std::string path = context_.programFolder() + "Help/" + file;
  // A missing page leaves the browser as it was.
  if (!isFile(path)) return;
  // shownFile_ holds the name relative to the Help folder, not the full path.
  shownFile_ = QString::fromStdString(file);
  WebBrowser->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void TFmMoreInfo::LBxStepsClick() { loadTopic(LBxSteps->currentRow() + 1); }

// On the last row, Next disables itself and reloads the same topic; otherwise it moves down one
// row. From row 10, it moves to row 11 and loads topic 12. From row 11, Next is disabled and topic
// 12 is loaded again.
void TFmMoreInfo::BtnNextArrowClick() {
  BtnPriorArrow->setEnabled(true);
  if (LBxSteps->currentRow() < LBxSteps->count() - 1)
    selectRow(LBxSteps->currentRow() + 1);
  else
    BtnNextArrow->setEnabled(false);
  loadTopic(LBxSteps->currentRow() + 1);
}

// On row 0, or with no row selected (-1), Prior disables itself and the row stays. With no row,
// the topic loaded is 0.
void TFmMoreInfo::BtnPriorArrowClick() {
  BtnNextArrow->setEnabled(true);
  if (LBxSteps->currentRow() <= 0)
    BtnPriorArrow->setEnabled(false);
  else
    selectRow(LBxSteps->currentRow() - 1);
  loadTopic(LBxSteps->currentRow() + 1);
}

void TFmMoreInfo::BtnCompleteInstructionsClick() {
  // The full guide opens outside this window through the platform's shell, with the platform's
  // message sink passed along.
  platform::openDocumentOrSay(context_.platform.shell, context_.platform.messages,
                             QString::fromStdString(context_.programFolder() + "Help/TavoUserGuide.htm"));
}

void TFmMoreInfo::BtnPrintInstructionsClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // It prints the browser's current document. A cancelled print dialog prints nothing.
  if (dialog.exec() == QDialog::Accepted) WebBrowser->document()->print(&printer);
  // The window closes whether or not anything was printed.
  accept();
}

}  // namespace tavo::creator
