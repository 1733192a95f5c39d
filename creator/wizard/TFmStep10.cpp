// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep10.h"
#include "creator/app/QtStrings.h"

#include <QDialog>
#include <QHeaderView>

#include "common/widgets/TQxGrid.h"
#include "creator/logic/BroadcastRules.h"
#include "creator/main/CreatorContext.h"
#include "creator/publish/UpdateSitePage.h"
#include "creator/wizard/TFmWizard.h"
#include "creator/wizard/TFmTestTavoSetup.h"
#include "format/ProjectFile.h"

namespace tavo::creator {

namespace {
// This one title is set in the constructor and again in FormShow, and neededColWidth measures it
// to size the reason column.
constexpr const char* kReasonsTitle = "List reasons/benefits why someone should install this.";
}  // namespace

// Places the reasons grid at the left with its check box above it and the test button below, and
// puts the update options to its right.
TFmStep10::TFmStep10(CreatorContext& context, QWidget* panel) : TFmCustWizardPage(context, panel) {
  stepNumber = 10;
  LbTitle->setText("Step 10 - Broadcast Options");
  BtnMoreInfo->setToolTip("More info on Broadcast Options");
  MemoInstructions->setPlainText(
      "List the reasons why someone should install this presentation. When \"Show Reasons List when running Tavo "
      "Setup\" is ticked, the player's setup shows them before it installs the presentation and asks whether the "
      "viewer wants content updates.\n\n\"Test Tavo Setup\" shows that page as the viewer will see it.");

  GrdReasons = new TQxGrid(PnContent);
  GrdReasons->setObjectName("GrdReasons");
  GrdReasons->setColCount(2);
  GrdReasons->setTitles({"#", kReasonsTitle});
  GrdReasons->showTitles();
  GrdReasons->LeftColNumber(true);
  // Designed 270 pixels wide; the column widens to show its whole title.
  GrdReasons->setFittedColWidths({25, 270}, {25, GrdReasons->neededColWidth(kColReason)});
  GrdReasons->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  GrdReasons->RowsDisplayed(kReasonRows);
  GrdReasons->AutoInsert = true;
  GrdReasons->AutoDelete = true;
  // Five rows in view below the title row.
  GrdReasons->setGeometry(10, 30, 25 + GrdReasons->colWidth(kColReason) + 22, 6 * GrdReasons->DefaultRowHeight() + 8);
  // Inserting a row renumbers column 0, so the numbers stay 1, 2, 3… after rows are added
  // automatically.
  GrdReasons->OnInsert = [this](TQxGrid& grid) { numberRows(grid, kColNumber); };

  CkBxShowReasons = new QCheckBox("Show Reasons List when running Tavo Setup", PnContent);
  CkBxShowReasons->setObjectName("CkBxShowReasons");
  CkBxShowReasons->setGeometry(10, 6, 320, 20);
  connect(CkBxShowReasons, &QCheckBox::clicked, this, [this] { CkBxShowReasonsClick(); });

  BtnTestSetup = new QPushButton("Test Tavo Setup", PnContent);
  BtnTestSetup->setObjectName("BtnTestSetup");
  BtnTestSetup->setGeometry(10, GrdReasons->y() + GrdReasons->height() + 8, 130, 26);
  BtnTestSetup->setToolTip("See the reasons as the player's setup shows them");
  connect(BtnTestSetup, &QPushButton::clicked, this, [this] { BtnTestSetupClick(); });

  GrpUpdates = new UpdateOptionsBox(PnContent);
  GrpUpdates->setObjectName("GrpUpdates");
  // The update box fills the width from 16 pixels right of the grid to 10 pixels short of the
  // wizard's right edge.
  GrpUpdates->setGeometry(GrdReasons->x() + GrdReasons->width() + 16, 0,
                          TFmWizard::kWidth - (GrdReasons->x() + GrdReasons->width() + 16) - 10, 250);
  GrpUpdates->OnEditUpdates = [this] { BtnEditUpdatesClick(); };
}

void TFmStep10::FormShow() {
  TFmCustWizardPage::FormShow();
  // The titles are set again each time the page is shown.
  GrdReasons->setTitles({"#", kReasonsTitle});
  GrdReasons->showTitles();
  CkBxShowReasons->setChecked(project::readShowReasonsList(context_.presentation.projectFile));
  // setChecked does not send clicked, so the enabling rule is called directly to match the grid to
  // the stored flag.
  CkBxShowReasonsClick();
  loadReasons();
  GrpUpdates->load(context_.presentation.projectFile);
  playStepSound("Step10.wav");
}

// Only the reasons are saved here, but saveReasons also stores the check box and the update
// options.
void TFmStep10::savePage() { saveReasons(); }

void TFmStep10::closePage() {
  TFmCustWizardPage::closePage();
  saveReasons();
}

// Clearing fileTexts_ first leaves it holding only the texts of this read, which saveReasons uses
// to write unchanged reasons back in their original form.
void TFmStep10::loadReasons() {
  GrdReasons->clearCells();
  fileTexts_.clear();
  const std::vector<std::string> reasons = project::readDownloadItems(context_.presentation.projectFile);
  // Every stored reason gets a row: the section is rewritten from the grid.
  const int rows = reasonRowsNeeded(reasons.size()) + 1;
  if (GrdReasons->RowCount() < rows) GrdReasons->setRowCount(rows);
  // Reason i goes into grid row i + 1, decoded through fileTexts_.
  for (std::size_t i = 0; i < reasons.size(); ++i) GrdReasons->setCell(kColReason, static_cast<int>(i) + 1, q(fileTexts_.read(reasons[i])));
  numberRows(*GrdReasons, kColNumber);
}

std::vector<std::string> TFmStep10::reasonRows() const {
  std::vector<std::string> rows;
  for (int r = 1; r < GrdReasons->RowCount(); ++r) rows.push_back(GrdReasons->cell(kColReason, r).toStdString());
  return rows;
}

void TFmStep10::saveReasons() {
  const std::string& projectFile = context_.presentation.projectFile;
  // Without an open presentation nothing is written.
  if (context_.presentation.presentationName.empty()) return;
  std::vector<std::string> stored;
  // Every grid row is stored, empty ones too, each encoded through fileTexts_.
  for (const std::string& reason : reasonRows()) stored.push_back(fileTexts_.write(reason).bytes);
  // The writes run in order and stop at the first failure, so the later parts are not tried. One
  // message covers all three.
  if (!project::writeDownloadItems(projectFile, stored) ||
      !project::writeShowReasonsList(projectFile, CkBxShowReasons->isChecked()) || !GrpUpdates->save(projectFile))
    context_.platform.messages.showError("The broadcast options could not be saved in " + q(projectFile));
}

void TFmStep10::CkBxShowReasonsClick() {
  const bool on = CkBxShowReasons->isChecked();
  // A disabled grid is also painted in button colours with grey text, so it looks off as well as
  // refusing edits.
  GrdReasons->setEnabled(on);
  GrdReasons->setStyleSheet(on ? "QTableView { background: palette(base); color: black; }"
                               : "QTableView { background: palette(button); color: rgb(128, 128, 128); }");
}

void TFmStep10::BtnEditUpdatesClick() {
  // Saves first so the project file holds this page's values before the Update Site page is shown.
  saveReasons();
  QDialog dialog(this);
  dialog.setWindowTitle("Update Site - " + q(context_.presentation.presentationName));
  dialog.resize(540, 300);
  // The page is a child of the dialog but is declared after it, so it is destroyed first when the
  // function returns.
  UpdateSitePage page(context_, &dialog);
  page.setGeometry(0, 0, 540, 300);
  page.FormShow();
  dialog.exec();
}

void TFmStep10::BtnTestSetupClick() {
  // The preview takes the grid's current rows, empty ones included, so unsaved edits show too.
  TFmTestTavoSetup preview(context_.presentation.presentationName, reasonRows(), this);
  preview.exec();
}

}  // namespace tavo::creator
