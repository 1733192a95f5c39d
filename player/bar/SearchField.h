// SPDX-License-Identifier: Apache-2.0
#pragma once
// The bar's internet search field: the line edit for the words, its "GO"
// button and the menu of the current channel's search engines. It reads the
// engines from the channel folder it is given, builds the search address and
// hands it to whoever listens (searchRequested); where its controls sit, when
// it opens and where a menu pops up stay with the bar that holds it.
//
// The edit and "GO" are made on first use (Make): a line edit lays out its
// text when it is made, which loads a font the bar would not otherwise need
// before its first frame. They are children of the host widget, so their
// places are the host's coordinates.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace tavo::player {

class SearchField : public QObject {
  Q_OBJECT

 public:
  // `channelFolder` gives the folder of the channel whose engines a "GO" or
  // Enter offers; it is asked at each of them.
  SearchField(QWidget& host, std::function<std::string()> channelFolder);

  // Null until the field is first made.
  QLineEdit* EdSearch() const { return edit_; }
  QPushButton* BtnGo() const { return go_; }
  // The engine menu (made at once, empty until the first "GO").
  QMenu* PMnSearchEngines() const { return menu_; }

  // Makes the edit and "GO" (hidden, at their places) when not made yet.
  void Make();
  // Where the layout puts the edit and "GO"; applied at once when made.
  void SetLefts(int editLeft, int goLeft);
  void SetTops(int editTop, int goTop);

  // Shows the edit at `editLeft` with "GO" after it, focused, the last words
  // selected so that typing replaces them.
  void Open(int editLeft);
  void Close();
  bool IsOpen() const { return open_; }

  // ---- the search ----
  void BtnGoClick();
  // Only Enter (13) acts.
  void EdSearchKeyDown(int key);
  // Searches with the engine of `entry` (an entry of the engine menu).
  void MChSearchLink(QAction* entry);
  // Fills the menu with the engines of the current channel.
  void LoadSearchEngines();

 signals:
  // The edit and "GO" were just made.
  void controlsMade();
  // The engine menu should pop up at "GO".
  void engineMenuWanted();
  // The address of a search the user asked for, to be opened.
  void searchRequested(const QString& address);

 private:
  void place();

  QWidget& host_;
  std::function<std::string()> channelFolder_;
  QLineEdit* edit_ = nullptr;
  QPushButton* go_ = nullptr;
  QMenu* menu_ = nullptr;
  QActionGroup* engineGroup_ = nullptr;
  // The channel folder whose engines the menu holds.
  std::string enginesFolder_;
  int editLeft_ = 0, editTop_ = 0, goLeft_ = 0, goTop_ = 0;
  bool open_ = false;
};

}  // namespace tavo::player
