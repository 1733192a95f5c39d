// SPDX-License-Identifier: Apache-2.0
#include "player/bar/SearchField.h"

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <utility>

#include "common/QxMisc.h"
#include "format/ProviderSettings.h"
#include "platform/QtText.h"
#include "player/logic/BarLayout.h"
#include "player/logic/SearchAddress.h"

namespace tavo::player {

namespace {
// The key code EdSearchKeyDown compares with; returnPressed sends it.
constexpr int kEnterKey = 13;
constexpr int kGoGap = 4;  // between the field and "GO"
}  // namespace

// The menu is parented to the host and the action group to this object, so Qt deletes both. They
// exist from the start, while the edit and "GO" wait for Make.
SearchField::SearchField(QWidget& host, std::function<std::string()> channelFolder)
    : QObject(&host), host_(host), channelFolder_(std::move(channelFolder)) {
  menu_ = new QMenu(&host_);
  menu_->setObjectName("PMnSearchEngines");
  engineGroup_ = new QActionGroup(this);
  engineGroup_->setExclusive(true);
}

void SearchField::Make() {
  // After the first call Make returns at once, so controlsMade is emitted only once.
  if (edit_) return;
  edit_ = new QLineEdit(&host_);
  edit_->setObjectName("EdSearch");
  edit_->resize(layout::kSearchEditWidth, layout::kSearchEditHeight);
  edit_->hide();
  go_ = new QPushButton("GO", &host_);
  go_->setObjectName("BtnGo");
  go_->resize(layout::kGoWidth, layout::kGoHeight);
  go_->hide();
  connect(go_, &QPushButton::clicked, this, &SearchField::BtnGoClick);
  // Enter in the edit takes the same path as a key press of 13.
  connect(edit_, &QLineEdit::returnPressed, this, [this] { EdSearchKeyDown(kEnterKey); });
  place();
  emit controlsMade();
}

void SearchField::SetLefts(int editLeft, int goLeft) {
  editLeft_ = editLeft;
  goLeft_ = goLeft;
  place();
}

void SearchField::SetTops(int editTop, int goTop) {
  editTop_ = editTop;
  goTop_ = goTop;
  place();
}

void SearchField::place() {
  // Before Make this does nothing; the places kept by SetLefts and SetTops are applied when Make
  // calls place.
  if (!edit_) return;
  edit_->move(editLeft_, editTop_);
  go_->move(goLeft_, goTop_);
}

void SearchField::Open(int editLeft) {
  Make();
  edit_->move(editLeft, edit_->y());
  // "GO" follows the edit's right edge by kGoGap. For example, an edit 150 wide at 200 puts "GO"
  // at 354. Both keep their tops from the layout.
  go_->move(edit_->x() + edit_->width() + kGoGap, go_->y());
  edit_->show();
  go_->show();
  edit_->raise();
  go_->raise();
  open_ = true;
  edit_->setFocus();
  edit_->selectAll();
}

void SearchField::Close() {
  // Close also works before Make; then only the flag changes.
  if (edit_) {
    edit_->hide();
    go_->hide();
  }
  open_ = false;
}

// The menu holds the engines of the channel it was filled for: the first "GO"
// fills it, and a "GO" or Enter on another channel fills it again.
void SearchField::LoadSearchEngines() {
  // The folder is recorded first, so later "GO" and Enter presses can tell whether the menu still
  // matches the channel. Each old entry leaves the group and the menu before it is deleted.
  enginesFolder_ = channelFolder_();
  for (QAction* a : menu_->actions()) {
    engineGroup_->removeAction(a);
    menu_->removeAction(a);
    delete a;
  }
  const provider::ProviderSettings settings = provider::readProviderSettings(enginesFolder_, ReadMode::Player);
  for (const provider::SearchEntry& engine : settings.searchLinks) {
    // Doubling '&' makes a name like "A&B" show its ampersand instead of a keyboard mnemonic.
    auto* entry = new QAction(platform::fromFileText(doubleChar(engine.name, '&')), menu_);
    const QString address = platform::fromFileText(engine.address);
    entry->setCheckable(true);
    entry->setToolTip(address);
    entry->setStatusTip(address);
    entry->setData(address);
    // True only while the menu is still empty, so only the first engine starts checked.
    entry->setChecked(menu_->actions().isEmpty());
    engineGroup_->addAction(entry);
    menu_->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, entry] { MChSearchLink(entry); });
  }
  menu_->setToolTipsVisible(true);
}

void SearchField::BtnGoClick() {
  Make();
  // The menu is filled again when it is empty or was filled for another channel's folder.
  if (menu_->actions().isEmpty() || enginesFolder_ != channelFolder_()) LoadSearchEngines();
  go_->repaint();
  const QList<QAction*> engines = menu_->actions();
  // goAction turns the number of engines into one of three outcomes.
  switch (goAction(static_cast<std::size_t>(engines.size()))) {
    case GoAction::Nothing:
      break;
    case GoAction::SearchAtOnce:
      MChSearchLink(engines.front());
      break;
    case GoAction::ShowMenu:
      emit engineMenuWanted();
      break;
  }
}

void SearchField::EdSearchKeyDown(int key) {
  if (key != kEnterKey) return;
  Make();
  go_->repaint();
  // Before the first "GO" the menu is empty and shows nothing.
  if (menu_->actions().isEmpty()) return;
  // Once the menu has been filled by a "GO", an Enter on another channel fills it again.
  if (enginesFolder_ != channelFolder_()) LoadSearchEngines();
  if (menu_->actions().isEmpty()) return;  // this channel has none
  emit engineMenuWanted();
}

void SearchField::MChSearchLink(QAction* entry) {
  if (!entry) return;
  entry->setChecked(true);
  // Make ensures the edit exists before its words are read. The address is built from the engine's
  // address and the words as UTF-8.
  Make();
  const std::string address =
      searchQueryAddress(entry->data().toString().toStdString(), edit_->text().toUtf8().toStdString());
  emit searchRequested(QString::fromStdString(address));
}

}  // namespace tavo::player
