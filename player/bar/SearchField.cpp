// SPDX-License-Identifier: Apache-2.0
// The bar's internet search: the search field with its "GO" button, the menu
// of the current channel's search engines, and the search itself.

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "common/QxMisc.h"
#include "format/ProviderSettings.h"
#include "platform/QtText.h"
#include "player/bar/TFmMain.h"
#include "platform/BarKeys.h"
#include "player/bar/BarAccess.h"
#include "player/logic/BarLayout.h"
#include "player/logic/SearchAddress.h"

namespace tavo::player {

namespace {
constexpr int kEnterKey = 13;
constexpr int kSearchFieldGap = 4;  // between the button, the field and "GO"
}  // namespace

void TFmMain::connectSearchField() {
  connect(BtnSearch, &QToolButton::clicked, this, &TFmMain::BtnSearchClick);
  searchEngineGroup_ = new QActionGroup(this);
  searchEngineGroup_->setExclusive(true);
}

// The field and its "GO" button start closed, so they are made when the search
// button first opens them: a line edit lays out its text when it is made,
// which loads a font the bar would not otherwise need before its first frame.
void TFmMain::makeSearchField() {
  if (EdSearch) return;
  EdSearch = new QLineEdit(this);
  EdSearch->setObjectName("EdSearch");
  EdSearch->resize(layout::kSearchEditWidth, layout::kSearchEditHeight);
  EdSearch->hide();
  allowSubscriberMenu(EdSearch);
  BtnGo = new QPushButton("GO", this);
  BtnGo->setObjectName("BtnGo");
  BtnGo->resize(layout::kGoWidth, layout::kGoHeight);
  BtnGo->hide();
  allowSubscriberMenu(BtnGo);
  connect(BtnGo, &QPushButton::clicked, this, &TFmMain::BtnGoClick);
  connect(EdSearch, &QLineEdit::returnPressed, this, [this] { EdSearchKeyDown(kEnterKey); });
  placeSearchField();
  access_->keys().watch(BtnGo);
  access_->buttonsChanged();
}

void TFmMain::placeSearchField() {
  if (!EdSearch) return;
  EdSearch->move(searchFieldPlace_.editLeft, searchFieldPlace_.editTop);
  BtnGo->move(searchFieldPlace_.goLeft, searchFieldPlace_.goTop);
}

void TFmMain::BtnSearchClick() {
  if (searchTag_ != 0) {
    CloseSearchField();
    return;
  }
  makeSearchField();
  BtnSearch->setToolTip("Close Search Window");
  ImgAdSponsor->hide();
  ImgMenu->hide();
  EdSearch->move(BtnSearch->x() + BtnSearch->width() + kSearchFieldGap, EdSearch->y());
  BtnGo->move(EdSearch->x() + EdSearch->width() + kSearchFieldGap, BtnGo->y());
  EdSearch->show();
  BtnGo->show();
  EdSearch->raise();
  BtnGo->raise();
  searchTag_ = 1;
  BtnSearch->setProperty("tag", 1);
  EdSearch->setFocus();
  // The last search's words are selected: typing replaces them.
  EdSearch->selectAll();
}

void TFmMain::CloseSearchField() {
  BtnSearch->setToolTip("Internet Search");
  ImgAdSponsor->show();
  ImgMenu->show();
  if (EdSearch) {
    EdSearch->hide();
    BtnGo->hide();
  }
  searchTag_ = 0;
  BtnSearch->setProperty("tag", 0);
}

// The menu holds the engines of the channel it was filled for: the first "GO"
// fills it, and a "GO" or Enter on another channel fills it again.
void TFmMain::LoadSearchEngines() {
  searchEnginesFolder_ = SubscriberFolder;
  for (QAction* a : PMnSearchEngines->actions()) {
    searchEngineGroup_->removeAction(a);
    PMnSearchEngines->removeAction(a);
    delete a;
  }
  const provider::ProviderSettings settings = provider::readProviderSettings(SubscriberFolder, ReadMode::Player);
  for (const provider::SearchEntry& engine : settings.searchLinks) {
    auto* entry = new QAction(platform::fromFileText(doubleChar(engine.name, '&')), PMnSearchEngines);
    const QString address = platform::fromFileText(engine.address);
    entry->setCheckable(true);
    entry->setToolTip(address);
    entry->setStatusTip(address);
    entry->setData(address);
    entry->setChecked(PMnSearchEngines->actions().isEmpty());
    searchEngineGroup_->addAction(entry);
    PMnSearchEngines->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, entry] { MChSearchLink(entry); });
  }
  PMnSearchEngines->setToolTipsVisible(true);
}

void TFmMain::BtnGoClick() {
  makeSearchField();
  if (PMnSearchEngines->actions().isEmpty() || searchEnginesFolder_ != SubscriberFolder) LoadSearchEngines();
  BtnGo->repaint();
  const QList<QAction*> engines = PMnSearchEngines->actions();
  switch (goAction(static_cast<std::size_t>(engines.size()))) {
    case GoAction::Nothing:
      break;
    case GoAction::SearchAtOnce:
      MChSearchLink(engines.front());
      break;
    case GoAction::ShowMenu:
      popupMenu(PMnSearchEngines, BtnGo);
      break;
  }
}

void TFmMain::EdSearchKeyDown(int key) {
  if (key != kEnterKey) return;
  makeSearchField();
  BtnGo->repaint();
  // Before the first "GO" the menu is empty and shows nothing.
  if (PMnSearchEngines->actions().isEmpty()) return;
  if (searchEnginesFolder_ != SubscriberFolder) LoadSearchEngines();
  if (PMnSearchEngines->actions().isEmpty()) return;  // this channel has none
  popupMenu(PMnSearchEngines, BtnGo);
}

void TFmMain::MChSearchLink(QAction* entry) {
  if (!entry) return;
  entry->setChecked(true);
  makeSearchField();
  const std::string address = searchQueryAddress(entry->data().toString().toStdString(),
                                                 EdSearch->text().toUtf8().toStdString());
  OpenInBrowser(QString::fromStdString(address));
  CloseSearchField();
}

}  // namespace tavo::player
