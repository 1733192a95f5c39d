// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 9: the search engines of each content provider, chosen from the
// creator's library of engines ("TavoSearch.ini") or typed into the grid.

#include <QListWidget>
#include <vector>

#include "creator/logic/SearchEngines.h"
#include "creator/wizard/TFmProviderPage.h"

namespace tavo::creator {

class TFmStep9 : public TFmProviderPage {
  Q_OBJECT

 public:
  static constexpr int kColNumber = 0, kColName = 1, kColString = 2;

  TFmStep9(CreatorContext& context, QWidget* panel);
  void FormShow() override;
  TQxGrid* reportGrid() override { return Grid; }


  void loadProvider() override;
  void saveProvider() override;
  void loadLibrary();
  std::vector<provider::GridPair> gridRows() const;

  // The library entry at `index` into the grid (double-click on an entry).
  void addEngine(int index);
  // The selected entry into the grid, then the next entry selected.
  void BtnAddClick();
  // The current row emptied, the rows below it moved up by one.
  void BtnRemoveClick();
  void BtnNewClick();
  void BtnEditClick();

  // The library as the page holds it: names (listed) and search strings.
  const std::vector<SearchEngine>& library() const { return library_; }

  QLabel* LbAddUpTo;
  QListWidget* LBxEngines;
  TQxGrid* Grid;
  QPushButton* BtnAdd;
  QPushButton* BtnRemove;
  QPushButton* BtnNew;
  QPushButton* BtnEdit;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillList();
  std::vector<SearchEngine> library_;
};

}  // namespace tavo::creator
