// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 5: the playlist of each content provider. A grid of entries and play
// times, the file-type labels that choose what Browse offers, the library of
// saved playlists, and Test.
//
// The grid has a fourth, hidden column holding each row's [Playlist Options]
// value, so that moving, inserting and deleting rows carries an item's ticker,
// media-control and synchronized-text settings with it.

#include <QListWidget>
#include <vector>

#include "creator/logic/PlaylistEditing.h"
#include "common/TextEncoding.h"
#include "creator/wizard/TFmProviderPage.h"

namespace tavo::creator {

class TFmStep5 : public TFmProviderPage {
  Q_OBJECT

 public:
  static constexpr int kColNumber = 0, kColEntry = 1, kColTime = 2, kColOptions = 3;

  TFmStep5(CreatorContext& context, QWidget* panel);
  void FormShow() override;
  TQxGrid* reportGrid() override { return Grid; }


  void loadProvider() override;
  // The saved-playlist choice belongs to the provider left.
  void CBxProvidersChange() override;
  void saveProvider() override;
  std::vector<PlaylistGridRow> gridRows() const;

  // Browse for the current row by linkKind; `file` is the open dialog's answer
  // for file kinds (asked when empty).
  void browse(const QString& file = QString());
  void BtnNewClick();
  void BtnTestClick();
  // Save As: the playlist as shown, with every file its items name, into the
  // library of saved playlists under a name asked for (an existing one is
  // replaced after a Yes).
  void BtnSaveAsClick();
  // After a Yes: deletes the files only the current playlist names, then brings
  // the saved playlist's "Playlist.ini" and files into the channel and shows it.
  void chooseSavedPlaylist(const QString& name);
  void showPlaylistInfo();
  void selectCell(int col, int row);

  QString currentSavedPlaylist;
  std::string libraryFolder() const;

  TQxGrid* Grid;
  QPushButton* BtnBrowse;
  QPushButton* BtnNew;
  QPushButton* BtnSaveAs;
  QPushButton* BtnTest;
  QPushButton* BtnInfo;
  QListWidget* LBxSaved;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillSaved();
  void selectSavedQuietly(int row);
  bool changingSelection_ = false;
  // The texts read from the playlist, to write back unchanged.
  FileTextMemory fileTexts_;
};

}  // namespace tavo::creator
