// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmStep2.h"

#include <QVBoxLayout>

#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/NoSeparatorDelegate.h"
#include "creator/wizard/PicturePreview.h"

namespace tavo::creator {

QString slideshowInstructions() {
  return "You can create multiple Slideshows with up to 100 images each for your presentation by importing all the "
         "Slideshow images from a single directory and clicking 'Import'.  After creating your Slideshow you can "
         "assign it to run in your playlist or from a button (Steps 5 & 8).\n\n"
         "Enter the caption text after the names of the files you want to show, then enter the synchronized ticker "
         "text (if any) that you want to display when the image appears.  The 'Image Caption' appears at the top of "
         "each image.\n\n"
         "Your Slideshow must include JPEG files or TIFF images that are in RGB format.  If they are CMYK files you "
         "must convert your Slideshow files to RGB in a program like Photoshop or Illustrator.";
}

// Passes step number 2 and the slideshow set kind to TFmSetPage, which supplies the grid, the
// browse button, the sound edit and the preview used below.
TFmStep2::TFmStep2(CreatorContext& context, QWidget* panel) : TFmSetPage(context, panel, 2, SetKind::Slideshow) {
  MemoInstructions->setPlainText(slideshowInstructions());
  Grid1->setColCount(5);
  Grid1->setTitles({"#", "Slideshow File Name", "Slideshow Image Caption", "Synchronized Ticker Text", "Hotlinks"});
  Grid1->showTitles();
  Grid1->LeftColNumber(true);
  // The titles widen their columns as the font needs; the roomier columns
  // give the room back, the number column keeps its width.
  std::vector<int> needed{25};
  // Column 0 is pinned at 25 pixels and is never measured; columns 1 to 4 report the width their
  // titles need in the current font, so the vector lines up index by index with the designed
  // widths given next.
  for (int c = 1; c < 5; ++c) needed.push_back(Grid1->neededColWidth(c));
  Grid1->setFittedColWidths({25, 109, 143, 324, 89}, needed);
  // Caption, text and link are stored around "|" separators.
  for (int c = 2; c <= 4; ++c) Grid1->setItemDelegateForColumn(c - Grid1->FixedCols(), new NoSeparatorDelegate(Grid1));
  // Unlike the thumbnail step, this grid adds and removes rows on its own, so the slideshow's
  // length follows what the author types.
  Grid1->AutoInsert = true;
  Grid1->AutoDelete = true;
  Grid1->setGeometry(10, 46, 734, 166);
  // The hotlink button starts hidden. setColComponents places it in column 4 and BtnBrowse in
  // column 1, and the empty names leave columns 0, 2 and 3 without a button.
  BtnHotlink = new QPushButton("Hotlink", Grid1);
  BtnHotlink->setObjectName("BtnHotlink");
  BtnHotlink->hide();
  Grid1->setColComponents({"", "browse", "", "", "hotlink"}, {nullptr, BtnBrowse, nullptr, nullptr, BtnHotlink});
  // Both grid buttons arrive through this one callback, and the sender decides which handler runs.
  Grid1->OnButton1Click = [this](QObject* sender) {
    if (sender == BtnBrowse) BtnBrowseClick();
    if (sender == BtnHotlink) BtnHotlinkClick();
  };
  numberRows(*Grid1, 0);
  // The preview sits in the rules box's corner: the grid takes the page's width.
  Preview->setGeometry(644, 216, 100, 52);

  GbRules = new QGroupBox(" Image Rules ", PnContent);
  GbRules->setObjectName("GbRules");
  GbRules->setGeometry(10, 212, 630, 58);
  GbRules->setStyleSheet("QGroupBox { font-size: 10px; }");
  auto* rules = new QVBoxLayout(GbRules);
  rules->setContentsMargins(6, 0, 6, 0);
  rules->setSpacing(0);
  // Each rule is a label fixed at 10 pixels high, and the layout has no vertical margins or
  // spacing, so the four lines fit inside the 58-pixel box.
  for (const char* text :
       {"1.  NO CMYK Files - Only RGB! Convert in Photoshop or similar program.",
        "2.  If you want a border on your images, add them to each image before importing them.",
        "3.  Files should be uniform in size for best performance.  Save your files at either 800 x 600, 1024 x 768, "
        "or 1280 x 960.",
        "4.  Caption can be no more than 36 characters."}) {
    auto* line = new QLabel(text, GbRules);
    line->setStyleSheet("QLabel { font-size: 9px; }");
    line->setFixedHeight(10);
    rules->addWidget(line);
  }
}

// The filter text is a series of description|pattern pairs, and the third value chooses which pair
// is preselected.
DialogChoice TFmStep2::browseDialog() const {
  return {"All files (*.*)|*.*|JPG files (*.jpg;*.jpeg)|*.jpg;*.jpeg", {}, 2};
}

// The input box is filled in advance with the current row's hotlink. An empty answer means the
// author cancelled, and the cell is then left as it was.
void TFmStep2::BtnHotlinkClick() {
  const int row = Grid1->Row();
  const auto answer = context_.dialogs.inputBox("Hotlink", "Enter hotlink for this image", Grid1->cell(4, row));
  if (answer) Grid1->setCell(4, row, *answer);
}

// Grid row 0 holds the titles, so set row i goes to grid row i + 1.
void TFmStep2::rowsToGrid(const EditorSet& set) {
  for (std::size_t i = 0; i < set.rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const SetImage& image = set.rows[i];
    Grid1->setCell(1, row, QString::fromStdString(image.file));
    Grid1->setCell(2, row, QString::fromStdString(image.caption));
    Grid1->setCell(3, row, QString::fromStdString(image.syncText));
    Grid1->setCell(4, row, QString::fromStdString(image.hotlink));
  }
}

// Every grid row from 1 to RowCount() - 1 is collected in order, blank rows included. The interval
// and the sound file come from the base page's fields.
EditorSet TFmStep2::setFromGrid() const {
  EditorSet set;
  set.cycleInterval = intervalText();
  set.audioFile = EdSound->text().toStdString();
  for (int row = 1; row < Grid1->RowCount(); ++row) {
    SetImage image;
    image.file = Grid1->cell(1, row).toStdString();
    image.caption = Grid1->cell(2, row).toStdString();
    image.syncText = Grid1->cell(3, row).toStdString();
    image.hotlink = Grid1->cell(4, row).toStdString();
    set.rows.push_back(image);
  }
  return set;
}

}  // namespace tavo::creator
