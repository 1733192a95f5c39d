// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep11.h"
#include "creator/app/QtStrings.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>

#include "common/widgets/TQxGrid.h"
#include "creator/logic/BroadcastRules.h"
#include "creator/logic/WizardSteps.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmWizard.h"
#include "creator/wizard/WizardPrinting.h"
#include "format/ProjectFile.h"

namespace tavo::creator {

namespace {
}  // namespace

// Builds the test, disk space, publish and check controls, plus a hidden grid that backs the disk
// space report.
TFmStep11::TFmStep11(CreatorContext& context, QWidget* panel) : TFmCustWizardPage(context, panel) {
  stepNumber = 11;
  showProviderSelector = false;
  // The title comes from the shared step table, not a string of its own.
  LbTitle->setText(q(std::string(stepInfo(11).title)));
  BtnSamples->hide();
  MemoInstructions->setPlainText(
      "Test your presentation in the player, then publish it: to a web site by FTP, to CD master files, to a "
      "self-extracting EXE file or to a network folder.\n\n\"Check Presentation\" lists every link, picture, sound, "
      "set, playlist item and synchronized file that names something missing, with the step where it is mended; "
      "double-click a line to go there.");
  // The page shows no content-provider selector: its instructions take that
  // room, a line more of them, and the check's grid one row less, so that the
  // whole text shows.
  const int moreText = 16;
  // The memo grows by 16 pixels, the help panel moves down by the same amount, and the content
  // panel starts 16 lower and is 16 shorter, so its bottom edge stays where it was.
  MemoInstructions->resize(MemoInstructions->width(), MemoInstructions->height() + moreText);
  PnHelp->move(PnHelp->x(), PnHelp->y() + moreText);
  PnContent->setGeometry(PnContent->x(), PnContent->y() + moreText, PnContent->width(), PnContent->height() - moreText);

  LbDiskSpace = new QLabel(PnContent);
  LbDiskSpace->setObjectName("LbDiskSpace");
  LbDiskSpace->setGeometry(10, 0, 300, 20);
  CkBxRunPlaylist = new QCheckBox("Run Playlist", PnContent);
  CkBxRunPlaylist->setObjectName("CkBxRunPlaylist");
  CkBxRunPlaylist->setGeometry(10, 22, 200, 20);
  CkBxRunPlaylist->setToolTip("The player starts the playlist by itself");
  BtnTest = new QPushButton("Test Presentation", PnContent);
  BtnTest->setObjectName("BtnTest");
  BtnTest->setGeometry(10, 46, 170, 26);
  connect(BtnTest, &QPushButton::clicked, this, [this] { BtnTestClick(); });
  BtnDiskSpace = new QPushButton("Content Provider Disk Space", PnContent);
  BtnDiskSpace->setObjectName("BtnDiskSpace");
  BtnDiskSpace->setGeometry(186, 46, 190, 26);
  connect(BtnDiskSpace, &QPushButton::clicked, this, [this] { BtnDiskSpaceClick(); });

  GbPublishing = new QGroupBox("Publishing Options", PnContent);
  GbPublishing->setObjectName("GbPublishing");
  GbPublishing->setGeometry(390, 0, 354, 76);
  BtnFtp = new QPushButton("Website FTP", GbPublishing);
  BtnFtp->setObjectName("BtnFtp");
  BtnFtp->setGeometry(8, 18, 165, 24);
  BtnCd = new QPushButton("Create CD Files", GbPublishing);
  BtnCd->setObjectName("BtnCd");
  BtnCd->setGeometry(180, 18, 165, 24);
  BtnExe = new QPushButton("Create EXE File", GbPublishing);
  BtnExe->setObjectName("BtnExe");
  BtnExe->setGeometry(8, 46, 165, 24);
  BtnNetwork = new QPushButton("Create Network Files", GbPublishing);
  BtnNetwork->setObjectName("BtnNetwork");
  BtnNetwork->setGeometry(180, 46, 165, 24);
  // Each publish button opens the publisher at its own page; this page keeps nothing for
  // publishing.
  connect(BtnFtp, &QPushButton::clicked, this, [this] { publishClick(Publisher::Page::Ftp); });
  connect(BtnCd, &QPushButton::clicked, this, [this] { publishClick(Publisher::Page::Cd); });
  connect(BtnExe, &QPushButton::clicked, this, [this] { publishClick(Publisher::Page::Exe); });
  connect(BtnNetwork, &QPushButton::clicked, this, [this] { publishClick(Publisher::Page::Network); });

  // The disk space window's two columns as a report.
  GrdDiskSpace = new TQxGrid(this);
  // This grid is never shown. reportGrid fills it on demand, so the provider disk space can be
  // printed like the other steps' grids.
  GrdDiskSpace->setObjectName("GrdDiskSpace");
  GrdDiskSpace->hide();
  GrdDiskSpace->setColCount(3);
  GrdDiskSpace->setTitles({"#", "Subscriber", "Disk Space"});
  GrdDiskSpace->showTitles();
  GrdDiskSpace->setColWidth(1, 282);
  GrdDiskSpace->setColWidth(2, 130);

  BtnCheck = new QPushButton("Check Presentation", PnContent);
  BtnCheck->setObjectName("BtnCheck");
  BtnCheck->setGeometry(10, 82, 170, 26);
  BtnCheck->setToolTip("Look for missing files and links in every content provider");
  connect(BtnCheck, &QPushButton::clicked, this, [this] { BtnCheckClick(); });
  BtnPrintCheck = new QPushButton("Print Check", PnContent);
  BtnPrintCheck->setObjectName("BtnPrintCheck");
  BtnPrintCheck->setGeometry(186, 82, 110, 26);
  BtnPrintCheck->setEnabled(false);
  connect(BtnPrintCheck, &QPushButton::clicked, this, [this] { BtnPrintCheckClick(); });
  LbCheckResult = new QLabel(PnContent);
  LbCheckResult->setObjectName("LbCheckResult");
  LbCheckResult->setGeometry(306, 86, 438, 20);

  GrdCheck = new TQxGrid(PnContent);
  GrdCheck->setObjectName("GrdCheck");
  GrdCheck->setColCount(7);
  GrdCheck->setTitles({"#", "Content Provider", "Step", "Kind", "Where", "Name", "Problem"});
  GrdCheck->showTitles();
  GrdCheck->LeftColNumber(true);
  const int widths[] = {25, 110, 50, 90, 160, 130, 150};
  for (int c = 0; c < 7; ++c) GrdCheck->setColWidth(c, widths[c]);
  GrdCheck->RowsDisplayed(1);
  GrdCheck->setEditing(false);
  // The height is 150 − 16 = 134 pixels, which gives back the room the longer instructions took.
  GrdCheck->setGeometry(10, 112, 734, 150 - moreText);
  GrdCheck->setToolTip("Double-click a line to open its step");
  connect(GrdCheck, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    // Adding the grid's fixed rows to the view's row gives the grid row that openFinding expects,
    // where row 1 is the first finding.
    openFinding(index.row() + GrdCheck->FixedRows());
  });
}

// Only the totals and the Run Playlist box are loaded. The check grid keeps its last results until
// Check is clicked again.
void TFmStep11::FormShow() {
  TFmCustWizardPage::FormShow();
  const Presentation& p = context_.presentation;
  LbDiskSpace->setText("Presentation Disk Space:  " + q(folderDiskSpaceText(p.presentationFolder)));
  // When the project file does not say otherwise, Run Playlist starts ticked.
  CkBxRunPlaylist->setChecked(project::readRunPlaylist(p.projectFile, true));
}

void TFmStep11::closePage() {
  TFmCustWizardPage::closePage();
  savePage();
}

void TFmStep11::savePage() {
  // Without a presentation nothing is written; a failed write only shows an error.
  if (!context_.presentation.presentationName.empty() &&
      !project::writeRunPlaylist(context_.presentation.projectFile, CkBxRunPlaylist->isChecked()))
    context_.platform.messages.showError("The Run Playlist choice could not be saved");
}

void TFmStep11::BtnTestClick() {
  if (context_.presentation.presentationName.empty()) {
    // Without an open presentation the player is not started with this folder.
    context_.play();  // asks for a presentation first
    return;
  }
  // Saves first so the player reads the current Run Playlist choice from the project file.
  savePage();
  context_.startPlayer(context_.presentation.presentationFolder);
}

std::vector<std::pair<std::string, std::string>> TFmStep11::providerDiskSpace() const {
  std::vector<std::pair<std::string, std::string>> rows;
  const Presentation& p = context_.presentation;
  // Gives one row per provider, in list order, each with the text size of that provider's folder.
  for (const std::string& name : p.contentProviders)
    rows.emplace_back(name, folderDiskSpaceText(p.presentationFolder + name));
  return rows;
}

TQxGrid* TFmStep11::reportGrid() {
  const auto rows = providerDiskSpace();
  GrdDiskSpace->clearCells();
  // The grid always keeps at least one data row. Example: 3 providers give 4 rows, and none give
  // 2.
  GrdDiskSpace->setRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    GrdDiskSpace->setCell(1, static_cast<int>(i) + 1, q(rows[i].first));
    GrdDiskSpace->setCell(2, static_cast<int>(i) + 1, q(rows[i].second));
  }
  return GrdDiskSpace;
}

void TFmStep11::BtnDiskSpaceClick() {
  TFmProviderDiskSpace window(providerDiskSpace(), this);
  window.exec();
}

void TFmStep11::publishClick(Publisher::Page page) { context_.openPublisher(page); }

void TFmStep11::BtnCheckClick() {
  const Presentation& p = context_.presentation;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The wait cursor covers only the check itself. The findings are kept so that a double-click can
  // find its line again.
  findings = checkPresentation(p.presentationFolder, p.contentProviders);
  QApplication::restoreOverrideCursor();
  GrdCheck->clearCells();
  // Rows are sized the same way as the disk space grid: one per finding plus the title row, and
  // never fewer than 2.
  GrdCheck->setRowCount(std::max<int>(2, static_cast<int>(findings.size()) + 1));
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const CheckFinding& f = findings[i];
    const int r = static_cast<int>(i) + 1;
    GrdCheck->setCell(kColChannel, r, q(f.channel));
    GrdCheck->setCell(kColStep, r, q(stepText(f.step)));
    GrdCheck->setCell(kColKind, r, q(kindText(f.kind)));
    GrdCheck->setCell(kColWhere, r, q(f.where));
    GrdCheck->setCell(kColName, r, q(f.name));
    GrdCheck->setCell(kColProblem, r, q(problemText(f)));
  }
  numberRows(*GrdCheck, kColNumber);
  // With no findings, the number is cleared from the lone blank row.
  if (findings.empty()) GrdCheck->setCell(kColNumber, 1, QString());
  // Example: 1 finding reads "1 problem found. Double-click one to mend it.", and 3 read "3
  // problems found. …".
  LbCheckResult->setText(findings.empty() ? "No problems found."
                                          : q(std::to_string(findings.size()) +
                                              (findings.size() == 1 ? " problem" : " problems") +
                                              " found. Double-click one to mend it."));
  LbCheckResult->setStyleSheet(findings.empty() ? "QLabel { color: green; }" : "QLabel { color: maroon; }");
  BtnPrintCheck->setEnabled(!findings.empty());
}

void TFmStep11::BtnPrintCheckClick() { printGridReport(context_, *GrdCheck, "Presentation Check", this); }

// Rows outside 1 to findings.size(), such as a double-click on a blank row, are ignored.
void TFmStep11::openFinding(int row) {
  if (row < 1 || row > static_cast<int>(findings.size())) return;
  // The finding is copied, because the deferred call below may run after this page and its
  // findings are gone.
  const CheckFinding f = findings[static_cast<std::size_t>(row) - 1];
  // The wizard frees this page when it switches: switch once this handler has returned.
  CreatorContext* context = &context_;
  // The zero-delay timer runs once control returns to the event loop. It is tied to the context,
  // so it does nothing if the context is destroyed first.
  QTimer::singleShot(0, context, [context, f] {
    Presentation& p = context->presentation;
    // The provider list may have changed since the check, so it is only switched when the stored
    // index is still in range and still names the same provider.
    if (f.provider >= 0 && f.provider < static_cast<int>(p.contentProviders.size()) &&
        p.contentProviders[static_cast<std::size_t>(f.provider)] == f.channel)
      p.currentProvider = f.provider;
    context->showStep(f.step);
  });
}

// A fixed-size modal list of the provider and disk space pairs, filled once; OK accepts the
// dialog.
TFmProviderDiskSpace::TFmProviderDiskSpace(const std::vector<std::pair<std::string, std::string>>& rows,
                                           QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Content Provider Disk Space");
  setFixedSize(440, 300);
  LvDiskSpace = new QTreeWidget(this);
  LvDiskSpace->setObjectName("LvDiskSpace");
  LvDiskSpace->setGeometry(8, 8, 424, 246);
  LvDiskSpace->setRootIsDecorated(false);
  LvDiskSpace->setHeaderLabels({"Subscriber", "Disk Space"});
  LvDiskSpace->setColumnWidth(0, 282);
  LvDiskSpace->setColumnWidth(1, 130);
  for (const auto& [name, space] : rows) LvDiskSpace->addTopLevelItem(new QTreeWidgetItem({q(name), q(space)}));
  BtnOk = new QPushButton("OK", this);
  BtnOk->setObjectName("BtnOk");
  BtnOk->setGeometry(181, 264, 77, 26);
  BtnOk->setDefault(true);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tavo::creator
