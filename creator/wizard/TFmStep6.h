// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 6: the synchronized ticker lines of each playlist item. An item list
// from the provider's playlist, a grid of timed lines, and the banner-ad and
// question dialogs.

#include <QComboBox>
#include <QSplitter>

#include "creator/logic/PlaylistEditing.h"
#include "common/TextEncoding.h"
#include "creator/wizard/TFmProviderPage.h"
#include "creator/wizard/TFmGetWebHotlink.h"

namespace tavo::creator {

class TFmStep6 : public TFmProviderPage {
  Q_OBJECT

 public:
  static constexpr int kColMode = 0, kColTime = 1, kColText = 2, kColLinks = 3;
  // Not shown: which rows were made by the banner or question dialog (their
  // text holds a "|" by design).
  static constexpr int kColMadeByDialog = 4;

  TFmStep6(CreatorContext& context, QWidget* panel);
  void FormShow() override;
  TQxGrid* reportGrid() override { return Grid; }


  void loadProvider() override;
  void changeItem(int index);
  void presetGrid();
  void loadLines();
  void saveProvider() override;
  // The banner and question lines, given what their dialog answered.
  void putDialogLine(const QString& text, const QString& time);
  // Opens the link dialog for the current row; false on Cancel.
  std::function<bool(TFmGetWebHotlink::Mode, const QString& time, QString& link, QString& question, QString& playTime)>
      askHotlink;
  void BtnAskQuestionClick();
  void BtnFlashBannerClick(const QString& picture = QString());
  void toggleLines();
  // The height of the lines panel (the grid is 25 pixels shorter), kept
  // within the 6-line and 16-line heights; the splitter above it calls this.
  void setLinesHeight(int height);
  static constexpr int kLinesShort = 154, kLinesTall = 327;
  // The Hot Links cell's button: an HTML page (asked when `file` is empty),
  // imported into the provider folder with its "_files" folder.
  void BtnHotlinkClick(const QString& file = QString());
  // Enter in the Time column: the next row, a blank "Scroll" row inserted there.
  void enterInTimeColumn();
  void toggleMode(int row);
  // Item Up / Item Down act only while the grid is enabled.
  void moveItemUp() override;
  void moveItemDown() override;

  std::vector<PlaylistTextItem> items;
  int currentItem = -1;
  std::string currentFile;  // full path of the item's file, empty while it has none

  QLabel* LbItem;
  QComboBox* CBxItems;
  QPushButton* BtnPriorItem;
  QPushButton* BtnNextItem;
  QWidget* PnLines;
  TQxGrid* Grid;
  QPushButton* BtnAskQuestion;
  QPushButton* BtnFlashBanner;
  QPushButton* BtnLines;
  QPushButton* BtnMode;
  QPushButton* BtnHotlink;
  QWidget* SplitterLines;
  std::string pictureFolder;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refuseBarInTypedText(int col, int row);
  bool guard_ = false;
 private:
  // The texts read from the sync file, to write back unchanged.
  FileTextMemory fileTexts_;
};

}  // namespace tavo::creator
