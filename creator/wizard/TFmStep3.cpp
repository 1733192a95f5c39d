// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep3.h"
#include "creator/app/QtStrings.h"

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/NoSeparatorDelegate.h"
#include "creator/wizard/PicturePreview.h"
#include "platform/QtText.h"
#include "platform/TFileOperation.h"

namespace tavo::creator {

namespace {


// Each group has a heading label, a group number and its extension labels. The last entry of the
// Tavo group pairs TavoSetup.exe with 0. The list is built once on first use and returned by
// reference.
const std::vector<FileTypeChooser::Group>& fileTypes() {
  static const std::vector<FileTypeChooser::Group> groups = {
      {"1.  Web Links -", 1, {"HTM,", "HTML,", "RAM"}},
      {"2.  Video Formats -", 2, {"AVI,", "MOV,", "MPG,", "MPEG,", "WMV"}},
      {"3.  Audio Formats -", 3, {"RAM,", "MP3,", "WAV"}},
      {"4.  Executable Formats -", 4, {"EXE,"}},
      {"5.  Office File Formats -", 5, {"DOC,", "XLS,", "PPT,", "RTF,", "TXT,", "PDF"}},
      {"6.  Image Formats -", 6, {"BMP,", "EPS,", "GIF,", "JPG,", "TIF,", "LYX,", "SCR"}},
      {"7.  Tavo Formats -", 7, {"Provider,", "Slideshows,", "Thumbnails", {"TavoSetup.exe", 0}}},
  };
  return groups;
}

}  // namespace

QString thumbnailInstructions() {
  return "You can create Thumbnails (six pictures that display simultaneously) with as many images as you want.   "
         "Click 'NEW' to define the 'Thumbnail Name' and 'Title Caption' first, then import your images by clicking "
         "'Import'.\n\n"
         "Each Thumbnail can link to more than 25 file types including video, audio, slideshows, other content "
         "providers.  See the list of file types below left.  Set the 'Cycle Interval' and add a sound file if you "
         "want one.\n\n"
         "If you want to make Thumbnails that launch other Thumbnails, don't try to assign them until you've created "
         "all the Thumbnails you want in your presentation.";
}

// Passes step number 3 and the thumbnail set kind to TFmSetPage, then rearranges the inherited
// header row so the title caption fits in.
TFmStep3::TFmStep3(CreatorContext& context, QWidget* panel) : TFmSetPage(context, panel, 3, SetKind::Thumbnail) {
  MemoInstructions->setPlainText(thumbnailInstructions());
  BtnMoreInfo->setToolTip("More info on viewer creation");
  // The title caption stands where the slideshow's sound file is; the sound moves right.
  LbTitleCaption = new QLabel("Title Caption", PnContent);
  LbTitleCaption->setObjectName("LbTitleCaption");
  LbTitleCaption->setGeometry(306, 0, 150, 16);
  EdTitleCaption = new QLineEdit(PnContent);
  EdTitleCaption->setObjectName("EdTitleCaption");
  EdTitleCaption->setGeometry(306, 18, 120, 22);
  // From here the inherited sound, import, new, save-as and test controls are moved right,
  // starting at x = 430, to follow the title caption.
  LbSound->setGeometry(430, 0, 120, 16);
  EdSound->setGeometry(430, 18, 86, 22);
  BtnSound->setGeometry(518, 18, 22, 22);
  BtnImport->setGeometry(544, 18, 48, 22);
  BtnNew->setGeometry(594, 18, 48, 22);
  LbStartHere->setGeometry(596, 2, 70, 16);
  BtnSaveAs->setGeometry(644, 18, 54, 22);
  BtnTest->setGeometry(700, 18, 44, 22);

  Grid1->setColCount(4);
  Grid1->setTitles({"#", "Image File", "Thumbnail Caption", "Image Link"});
  Grid1->showTitles();
  Grid1->LeftColNumber(true);
  // These widths add up to 341 pixels, which fits inside the grid's 364-pixel width set below.
  const int widths[] = {25, 77, 143, 96};
  for (int c = 0; c < 4; ++c) Grid1->setColWidth(c, widths[c]);
  // Caption and link are stored around "|" separators.
  for (int c = 2; c <= 3; ++c) Grid1->setItemDelegateForColumn(c - Grid1->FixedCols(), new NoSeparatorDelegate(Grid1));
  // Rows are neither inserted nor deleted automatically here, unlike the slideshow grid; images
  // come in through Import.
  Grid1->AutoInsert = false;
  Grid1->AutoDelete = false;
  Grid1->setGeometry(10, 46, 364, 166);
  BtnLink = new QPushButton("Link", Grid1);
  BtnLink->setObjectName("BtnLink");
  BtnLink->hide();
  // BtnLink is attached to column 3, the image link, and BtnBrowse to column 1, the image file.
  Grid1->setColComponents({"", "browse", "", "link"}, {nullptr, BtnBrowse, nullptr, BtnLink});
  Grid1->OnButton1Click = [this](QObject* sender) {
    if (sender == BtnBrowse) BtnBrowseClick();
    if (sender == BtnLink) BtnLinkClick();
  };
  numberRows(*Grid1, 0);
  Preview->setGeometry(380, 46, 120, 90);

  auto* lbTypes = new QLabel("Your Thumbnail images can launch any of the 25 file types defined below:", PnContent);
  lbTypes->setGeometry(10, 214, 500, 16);
  addFileTypes(fileTypes(), {FileTypeChooser::Layout::Apart, 734, true});
  FileTypes->PnTypes->setGeometry(506, 46, 140, 166);
  FileTypes->PnExtensions->setGeometry(10, 230, 734, 40);
  FileTypes->LbChange->setGeometry(660, 46, 80, 18);
  // A double-click on any label: the link column of the current row, then Link.
  connect(FileTypes, &FileTypeChooser::activated, this, [this] {
    Grid1->setCurrentCell(3, Grid1->Row() < 1 ? 1 : Grid1->Row());
    BtnLinkClick();
  });
}

// If the dialog is cancelled, nothing changes. An empty name keeps the current set and only takes
// the title caption. A non-empty name saves the current set before the grid is emptied, so its
// rows are not lost, and then adds and selects the new set.
void TFmStep3::BtnNewClick() {
  TwoStringsRequest request;
  request.caption = "New Thumbnail";
  request.label1 = "Thumbnail Name";
  request.label2 = "Title Caption";
  request.targetFolder = q(library());
  const auto answer = context_.dialogs.getTwoStrings(request);
  if (!answer) return;
  if (!answer->first.isEmpty()) {
    saveCurrentSet();
    emptyGrid();
    addAndSelect(s(answer->first));
  }
  EdTitleCaption->setText(answer->second);
}

void TFmStep3::BtnLinkClick() {
  // Links are made only in the link column and only while a set is open, which is when setFolder
  // is non-empty.
  if (Grid1->Col() != 3 || setFolder.empty()) return;
  const int row = Grid1->Row();
  // A file link imports the chosen file into the cell, and the folder is remembered only if that
  // import succeeds.
  if (linkKind == LinkKind::File) {
    const QString chosen = executeOpenDialog();
    if (chosen.isEmpty()) return;
    if (importIntoCell(chosen, 3, row)) rememberFolder(s(chosen));
    return;
  }
  // A setup link needs no target name; linkText builds it from the kind alone.
  if (linkKind == LinkKind::Setup) {
    Grid1->setCell(3, row, q(linkText(linkKind, {})));
    return;
  }
  // Every other kind asks for a target by name. An empty name means the author cancelled.
  const std::string name = pickLinkTarget();
  if (name.empty()) return;
  Grid1->setCell(3, row, q(linkText(linkKind, name)));
}

DialogChoice TFmStep3::browseDialog() const {
  return {"JPG files (*.jpg, *.jpeg)|*.jpg;*.jpeg|All files (*.*)|*.*", {}, 1};
}

// The title caption is stored with the set, so it is restored along with the rows.
void TFmStep3::rowsToGrid(const EditorSet& set) {
  EdTitleCaption->setText(q(set.titleCaption));
  for (std::size_t i = 0; i < set.rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    Grid1->setCell(1, row, q(set.rows[i].file));
    Grid1->setCell(2, row, q(set.rows[i].caption));
    Grid1->setCell(3, row, q(set.rows[i].link));
  }
}

// Reads the same way as the slideshow step, but keeps only file, caption and link for each row,
// and adds the title caption.
EditorSet TFmStep3::setFromGrid() const {
  EditorSet set;
  set.cycleInterval = intervalText();
  set.audioFile = EdSound->text().toStdString();
  set.titleCaption = EdTitleCaption->text().toStdString();
  for (int row = 1; row < Grid1->RowCount(); ++row) {
    SetImage image;
    image.file = s(Grid1->cell(1, row));
    image.caption = s(Grid1->cell(2, row));
    image.link = s(Grid1->cell(3, row));
    set.rows.push_back(image);
  }
  return set;
}

}  // namespace tavo::creator
