// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep8.h"
#include "creator/app/QtStrings.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/main/TFmMain.h"
#include "platform/QtText.h"

namespace tavo::creator {

namespace {


struct GroupRow {
  const char* caption;
  int tag;
  std::vector<const char*> extensions;
};

// The groups and their extension labels; the Tavo links of group 7 carry tag 0.
const std::vector<GroupRow>& groupRows() {
  static const std::vector<GroupRow> rows = {
      {"1.  Web Links -", 1, {"HTM,", "HTML,", "RAM"}},
      {"2.  Video Formats -", 2, {"AVI,", "MOV,", "MPG,", "MPEG,", "WMV"}},
      {"3.  Audio Formats -", 3, {"RAM,", "MP3,", "WAV", "MIDI,"}},
      {"4.  Executable Formats -", 4, {"EXE,"}},
      {"5.  Office File Formats -", 5, {"DOC,", "XLS,", "PPT,", "RTF,", "TXT,", "PDF,", "ZIP"}},
      {"6.  Image Formats -", 6, {"BMP,", "EPS,", "GIF,", "JPG,", "TIF,", "LYX,", "SCR"}},
      {"7.  Tavo Formats -", 7, {"Provider,", "Slideshows,", "Thumbnails", "TavoSetup.exe"}},
  };
  return rows;
}

constexpr int kLabelHeight = 16;
constexpr int kLineHeight = 18;

}  // namespace

TFmStep8::TFmStep8(TFmMain& main, QWidget* panel) : TFmProviderPage(main, panel) {
  stepNumber = 8;
  LbTitle->setText("Step 8 - Button Assignments");
  BtnMoreInfo->setToolTip("More info on button assignments");
  MemoInstructions->setPlainText(
      "You can assign up to 10 buttons on each content provider's ticker.  A user with 600 x 800 resolution will "
      "only be able to see four or five buttons, although the buttons will be available on the Tavo Player Button "
      "Menu.\n\nAssign your most important content or links on the first five buttons.\n\nButton actions can include "
      "over 25 file types.  See the list of file types in the lower left.");

  Grid = new TQxGrid(PnContent);
  Grid->setColCount(3);
  Grid->setTitles({"#", "Button Name", "Button Action"});
  Grid->showTitles();
  Grid->LeftColNumber(true);
  Grid->setColWidth(kColNumber, 25);
  Grid->setColWidth(kColName, 160);
  Grid->setColWidth(kColAction, 165);
  Grid->RowsDisplayed(kButtonRows);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Ten rows fit; a stored section with more pairs makes the grid scroll.
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Grid->setGeometry(10, 4, 352, Grid->DefaultRowHeight() * (kButtonRows + 1) + 4);
  BtnBrowse = new QPushButton("Browse ... ", Grid);
  Grid->setColComponents({"", "", "browse"}, {nullptr, nullptr, BtnBrowse});
  Grid->OnButton1Click = [this](QObject* sender) {
    if (sender == BtnBrowse) BtnBrowseClick();
  };
  Grid->installEventFilter(this);
  numberRows(*Grid, kColNumber);

  auto* sample = new QGroupBox("Sample Button Assignments", PnContent);
  sample->setGeometry(10, Grid->y() + Grid->height() + 4, 352, 66);
  auto* sampleText = new QLabel(
      "Town Map  -  TownMap.htm\nFerry Times  -  Subscriber Ferry News\nSummer Pictures  -  Slideshow Summer", sample);
  sampleText->setGeometry(10, 16, 330, 46);
  sampleText->setStyleSheet("QLabel { color: navy; }");

  auto* lbTypes =
      new QLabel("Buttons can include links to other Content Providers or any of the following file types:", PnContent);
  lbTypes->setWordWrap(true);
  lbTypes->setGeometry(372, 0, 372, 32);
  PnTypes = new QWidget(PnContent);
  PnExtensions = new QWidget(PnContent);
  const int extWidth = 744 - 522;
  int y = 0;
  for (const GroupRow& group : groupRows()) {
    auto* label = new QLabel(group.caption, PnTypes);
    label->setProperty("tag", group.tag);
    label->setGeometry(0, y, 150, kLabelHeight);
    if (group.tag != 7) labels_.push_back(label);  // the Tavo group stands for its labels and is not clickable
    QPoint at(0, y);
    for (const char* ext : group.extensions) {
      auto* e = new QLabel(ext, PnExtensions);
      e->setProperty("tag", group.tag == 7 ? 0 : group.tag);
      at = flowLabel(*e, at, 0, extWidth, kLineHeight);
      labels_.push_back(e);
    }
    y = at.y() + kLineHeight;
  }
  PnTypes->setGeometry(372, 36, 150, y);
  PnExtensions->setGeometry(522, 36, extWidth, y);
  LbChange = new QLabel("Change", PnContent);
  LbChange->setGeometry(522, 36 + y + 4, 80, 18);
  LbChange->setAlignment(Qt::AlignCenter);
  LbChange->setStyleSheet("QLabel { font: bold 10px; color: black; border: 1px solid gray; }");
  labels_.push_back(LbChange);
  for (QLabel* label : labels_) {
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
  }
}

void TFmStep8::FormShow() {
  TFmCustWizardPage::FormShow();
  loadProvider();
  Grid->setFocus();
  playStepSound("Step8.wav");
}

void TFmStep8::loadProvider() {
  Grid->clearCells();
  if (providerFolder.empty()) return;
  const std::vector<provider::GridPair> rows = loadButtonRows(providerFolder);
  if (Grid->RowCount() <= static_cast<int>(rows.size())) Grid->setRowCount(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    Grid->setCell(kColName, r, q(rows[i].first));
    Grid->setCell(kColAction, r, q(rows[i].second));
  }
  numberRows(*Grid, kColNumber);
}

std::vector<provider::GridPair> TFmStep8::gridRows() const {
  std::vector<provider::GridPair> rows;
  for (int r = 1; r < Grid->RowCount(); ++r) rows.push_back({s(Grid->cell(kColName, r)), s(Grid->cell(kColAction, r))});
  return rows;
}

void TFmStep8::saveProvider() {
  if (providerFolder.empty()) return;
  std::string error;
  if (!saveButtonRows(providerFolder, gridRows(), &error))
    main_.platformServices().messages.showError("The buttons could not be saved: " + q(error));
}

void TFmStep8::BtnBrowseClick(const QString& file) {
  if (providerFolder.empty()) return;
  const int row = Grid->Row();
  if (linkKind == LinkKind::Setup) {
    const ButtonLink link = buttonLink(linkKind, {});
    Grid->setCell(kColAction, row, q(link.action));
    Grid->setCell(kColName, row, q(link.name));
    return;
  }
  if (isPickedLink(linkKind)) {
    const std::string name = pickLinkTarget();
    if (name.empty()) return;
    Grid->setCell(kColAction, row, q(buttonLink(linkKind, name).action));
    return;
  }
  const QString chosen = file.isEmpty() ? executeOpenDialog() : file;
  if (chosen.isEmpty()) return;
  const std::string source = platform::toPath(chosen);
  // A button naming a file that did not reach the provider folder would do
  // nothing in the player: the cell stays as it was.
  const CopyOutcome outcome = importChosenFile(source, providerFolder);
  if (outcome == CopyOutcome::Failed) {
    main_.platformServices().messages.showError("The file " + chosen + " could not be copied");
    return;
  }
  Grid->setCell(kColAction, row, q(std::filesystem::path(source).filename().string()));
  rememberFolder(source);
}

QLabel* TFmStep8::labelNamed(const QString& caption) const {
  for (QLabel* label : labels_)
    if (label->text() == caption) return label;
  return nullptr;
}

bool TFmStep8::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      nextCell(*Grid);
      return true;
    }
  }
  if (auto* label = qobject_cast<QLabel*>(watched)) {
    if (event->type() == QEvent::MouseButtonPress) {
      labelClick(*label);
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      labelDoubleClick(*label);
      return true;
    }
  }
  return TFmCustWizardPage::eventFilter(watched, event);
}

void TFmStep8::labelClick(QLabel& label) {
  if (&label == LbChange) {
    if (QLabel* provider = labelNamed("Provider,")) labelClick(*provider);
    return;
  }
  if (label.parentWidget() == PnTypes)
    selectFileType(label, *PnTypes, *PnExtensions);
  else
    selectExtension(label, *PnTypes);
  LbChange->setStyleSheet(QString("QLabel { font: bold 10px; color: %1; border: 1px solid gray; }")
                              .arg(linkKind == LinkKind::Provider ? "rgb(128, 0, 0)" : "black"));
}

void TFmStep8::labelDoubleClick(QLabel& label) {
  labelClick(label);
  Grid->setCurrentCell(kColAction, Grid->Row() < 1 ? 1 : Grid->Row());
  BtnBrowseClick();
}

}  // namespace tavo::creator
