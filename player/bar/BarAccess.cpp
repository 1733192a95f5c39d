// SPDX-License-Identifier: Apache-2.0
#include "player/bar/BarAccess.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "platform/AccessibleNames.h"
#include "platform/BarKeys.h"
#include "platform/Log.h"
#include "platform/QtText.h"
#include "player/bar/TFmMain.h"
#include "ticker/TQxScroller.h"
#include "ticker/TQxScrollerAccessible.h"
#include "ticker/TScrollerCollection.h"
#include "ticker/TScrollerItem.h"
#include "ticker/band/ScrollTypes.h"

namespace tavo::player {

using platform::describe;

// Parented to the bar, so the bar's object tree deletes it; the keys helper made below is parented
// to the bar as well.
BarAccess::BarAccess(TFmMain& bar) : QObject(&bar), bar_(bar) {
  ticker::installScrollerAccessibility();
  keys_ = new platform::BarKeys(&bar);
  // The bar's controls in the order they read on the bar, left to right.
  keys_->watch(bar.BtnDrag);
  // A picture has no click of its own, so the lambda handed to watch is what Space or Enter runs
  // on it; the buttons are watched without one.
  keys_->watch(bar.ImgSponsorLogo, [&bar] { bar.ImgSponsorLogoClick(); });
  for (QToolButton* b : bar.Buttons) keys_->watch(b);
  keys_->watch(bar.BtnMenu);
  for (QToolButton* b : {bar.BtnStartPlayList, bar.BtnPausePlaylist, bar.BtnPlayPlaylist, bar.BtnStopPlaylist,
                         bar.BtnRewindPlaylist, bar.BtnFFPlaylist, bar.BtnUp, bar.BtnDown, bar.BtnSpeaker, bar.BtnMute,
                         bar.BtnMinimize, bar.BtnClose, bar.BtnPauseTicker, bar.BtnPlayTicker, bar.BtnNextChannel})
    keys_->watch(b);
  // Enter on the ticker opens the link of the item that presentedItem reports; with no item, or an
  // item whose hyperlink is empty, it does nothing.
  keys_->watch(bar.Ticker, [&bar] {
    const std::optional<int> index = ticker::presentedItem(*bar.Ticker);
    const ticker::TScrollerItem* item = index ? bar.Ticker->Items().Items(*index) : nullptr;
    if (item && !item->Hyperlink().isEmpty()) bar.ExecuteLink(item->Hyperlink());
  });
  keys_->watch(bar.PnTicker, [&bar] { bar.LbTickerDblClick(); });
  keys_->watch(bar.BtnSearch);
  keys_->watch(bar.ImgMenu, [&bar] { bar.ImgMenuClick(); });
  keys_->watch(bar.ImgAdSponsor, [&bar] { bar.ImgAdSponsorClick(); });
  // Pictures that act as buttons show the focus with a frame (see eventFilter).
  for (QLabel* l : {bar.ImgSponsorLogo, bar.ImgMenu, bar.ImgAdSponsor}) l->installEventFilter(this);
  nameControls();
  addShortcuts();

  // With a screen reader listening, the ticker tells when its item changes
  // under the mouse or in the middle; without one this costs nothing.
  tickerWatch_ = new QTimer(this);
  // This runs every 500 ms, and only while the ticker has the focus or the mouse with
  // accessibility active; eventFilter starts and stops it.
  tickerWatch_->setInterval(500);
  connect(tickerWatch_, &QTimer::timeout, this, &BarAccess::tickerItemMayHaveChanged);
  bar.Ticker->installEventFilter(this);
}

void BarAccess::nameControls() {
  TFmMain& b = bar_;
  describe(&b, "TavoPlayer", "The presentation's bar: ticker, channel buttons, playlist and search");
  describe(b.BtnDrag, "Drag Tavo Player", "Moves the bar: drag it with the mouse");
  describe(b.ImgSponsorLogo, "Sponsor logo", {});
  describe(b.BtnMenu, "More buttons", "Opens the menu of the channel's buttons that did not fit on the bar");
  describe(b.SubTicker, "Streaming ad", "Scrolling text of the channel's sponsor");
  describe(b.BtnStartPlayList, "Play", "Starts the channel's playlist");
  describe(b.BtnPausePlaylist, "Pause", "Pauses the playlist");
  describe(b.BtnPlayPlaylist, "Play", "Goes on with the playlist");
  describe(b.BtnStopPlaylist, "Stop", "Stops the playlist");
  describe(b.BtnRewindPlaylist, "Rewind 10 Seconds", "Goes back 10 seconds in the playing clip");
  describe(b.BtnFFPlaylist, "Fast Forward", "Plays the clip at double speed");
  describe(b.BtnUp, "Move Ticker to Top", "Docks the bar at the top of the screen");
  describe(b.BtnDown, "Move Ticker to Bottom", "Docks the bar at the bottom of the screen");
  describe(b.BtnSpeaker, "Sound On", "Turns the sound on");
  describe(b.BtnMute, "Sound Off", "Turns the sound off");
  describe(b.BtnMinimize, "Minimize", "Minimises TavoPlayer");
  describe(b.BtnClose, "Close", "Closes TavoPlayer");
  describe(b.BtnPlayTicker, "Start Text", "Starts the ticker (Ctrl+P)");
  describe(b.BtnPauseTicker, "Pause Text", "Stops the ticker (Ctrl+P)");
  describe(b.BtnNextChannel, "Next Channel", "Skips to the ticker's next item");
  describe(b.Ticker, "Ticker", "Enter opens the link of the item read out");
  describe(b.PnTicker, "Ticker panel", "Text of the open slideshow, thumbnails or clip; Enter opens its link");
  describe(b.BtnSearch, "Internet Search", "Opens the search field (Ctrl+F)");
  describe(b.ImgMenu, "Preferences Menu", "Opens Preferences and the list of channels (Shift+F10)");
  describe(b.ImgAdSponsor, "Sponsor box", {});
  // Run here too, so the channel buttons and sponsor pictures present at construction get their
  // descriptions at once.
  buttonsChanged();
}

void BarAccess::buttonsChanged() {
  for (QToolButton* button : bar_.Buttons) {
    // The caption is the name; the action the button runs its description.
    const QString action = button->toolTip();
    // A tooltip of Weather gives the description Opens Weather; an empty tooltip clears any
    // earlier description, so a re-laid-out button keeps no stale one.
    button->setAccessibleDescription(action.isEmpty() ? QString() : "Opens " + action);
  }
  // The same rule holds for the two sponsor pictures, each skipped while its pointer is null.
  if (bar_.ImgSponsorLogo)
    bar_.ImgSponsorLogo->setAccessibleDescription(bar_.ImgSponsorLogo->toolTip().isEmpty()
                                                      ? QString()
                                                      : "Opens " + bar_.ImgSponsorLogo->toolTip());
  if (bar_.ImgAdSponsor)
    bar_.ImgAdSponsor->setAccessibleDescription(bar_.ImgAdSponsor->toolTip().isEmpty()
                                                    ? QString()
                                                    : "Opens " + bar_.ImgAdSponsor->toolTip());
  // The search field and "GO" are made when the field first opens.
  if (QLineEdit* edit = bar_.Search().EdSearch())
    describe(edit, "Search words", "Enter offers the channel's search engines");
  // Until the search field first opens these return null and are skipped, so their names wait for
  // a later call.
  if (QPushButton* go = bar_.Search().BtnGo()) describe(go, "GO", "Searches the web for the words");
}

void BarAccess::addShortcuts() {
  TFmMain& b = bar_;
  // Each shortcut is parented to the bar and connected with the bar as context, so both end with
  // it; WindowShortcut makes it fire whenever any widget in the bar's window has the focus.
  const auto add = [&b](const QKeySequence& keys, auto slot) {
    auto* shortcut = new QShortcut(keys, &b);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &b, slot);
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_P), [&b] {
    // Ctrl+P is one toggle: a visible Pause button is taken to mean the ticker runs, so it pauses;
    // otherwise it plays.
    if (b.BtnPauseTicker->isVisible())
      b.BtnPauseTickerClick();
    else
      b.BtnPlayTickerClick();
  });
  add(QKeySequence(Qt::CTRL | Qt::Key_Up), [&b] { b.ChangeTickerSpeed(+1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_Down), [&b] { b.ChangeTickerSpeed(-1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [&b] { b.StepChannel(+1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [&b] { b.StepChannel(-1); });
  add(QKeySequence(Qt::CTRL | Qt::Key_F), [&b] {
    // With SearchTag at 0 the search button is clicked first, so that the field gets made, and
    // then the field gets the focus; if EdSearch is still null, only the click happens.
    if (b.SearchTag() == 0) b.BtnSearchClick();
    if (QLineEdit* edit = b.Search().EdSearch()) edit->setFocus(Qt::ShortcutFocusReason);
  });
  add(QKeySequence(Qt::SHIFT | Qt::Key_F10), [&b] { b.ImgMenuClick(); });
  add(QKeySequence(Qt::Key_Menu), [&b] { b.ImgMenuClick(); });
  add(QKeySequence(Qt::CTRL | Qt::Key_Comma), [&b] { b.MChPreferencesClick(); });
  add(QKeySequence(Qt::Key_Escape), [&b] { b.CloseOpenWindow(); });
}

void BarAccess::channelShown(const QString& channel) {
  // An empty channel keeps the plain name; otherwise it becomes, for example, TavoPlayer – News,
  // with an en dash.
  const QString name = channel.isEmpty() ? QString("TavoPlayer") : "TavoPlayer \u2013 " + channel;
  // An unchanged name returns here, so showing the same channel twice neither logs nor announces
  // again.
  if (bar_.accessibleName() == name) return;
  bar_.setAccessibleName(name);
  qCInfo(log::bar).noquote() << "channel:" << channel;
  // With no accessibility client active the name is still set, but no events are raised.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent changed(&bar_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  // Screen readers read an alert out whatever has the focus.
  QAccessibleEvent alert(&bar_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

bool BarAccess::eventFilter(QObject* watched, QEvent* event) {
  // Any watched QLabel gets the focus frame: a plain one-pixel box on FocusIn, no frame on
  // FocusOut; its other events leave the frame as it is.
  if (auto* picture = qobject_cast<QLabel*>(watched);
      picture && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    picture->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    picture->setLineWidth(1);
  }
  if (watched == bar_.Ticker) {
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::Enter:
        // The check runs at once even without a screen reader, keeping lastTickerItem_ current,
        // while the poll starts only with one.
        if (QAccessible::isActive()) tickerWatch_->start();
        tickerItemMayHaveChanged();
        break;
      case QEvent::FocusOut:
      case QEvent::Leave:
        // Losing the focus while still under the mouse, or the mouse leaving while the ticker
        // keeps the focus, leaves the poll running.
        if (!bar_.Ticker->hasFocus() && !bar_.Ticker->underMouse()) tickerWatch_->stop();
        break;
      default:
        break;
    }
  }
  // The event is never consumed here, so the watched control still handles it.
  return QObject::eventFilter(watched, event);
}

void BarAccess::tickerItemMayHaveChanged() {
  // No item reads as -1, the same as the starting value, so a ticker that shows nothing at first
  // raises no event.
  const int index = ticker::presentedItem(*bar_.Ticker).value_or(-1);
  if (index == lastTickerItem_) return;
  lastTickerItem_ = index;
  // The index is recorded even without a screen reader, so one that becomes active later is told
  // only of the next change.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent name(bar_.Ticker, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&name);
  QAccessibleEvent description(bar_.Ticker, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&description);
}

// ---- the bar's operations the keys reach -----------------------------------------

void TFmMain::ChangeTickerSpeed(int step) {
  // Speed positions run from 0 to 9: at 9 a step of +1 stays 9, and at 0 a step of -1 stays 0.
  const int position = std::clamp(currentTickerSpeed() + step, 0, 9);
  setTickerSpeed(position);
  followTickerSpeed();
  qCDebug(log::bar) << "ticker speed" << position;
}

void TFmMain::StepChannel(int step) {
  const std::vector<QAction*>& entries = ChannelEntries();
  const int n = static_cast<int>(entries.size());
  // With zero or one channel entry there is nowhere to step to.
  if (n < 2) return;
  // In C++ the % operator keeps the sign of a negative operand, so n is added back: with 3
  // entries, current 0 and step -1, ((-1 % 3) + 3) % 3 gives 2, the last entry.
  const int next = ((channels_.CurrentSubscriber() + step) % n + n) % n;
  MChChangeSubscriberClick(SwitchSender::ChannelEntry, entries[static_cast<std::size_t>(next)]);
}

void TFmMain::CloseOpenWindow() {
  // Every visible one of the three windows is closed, not only the first; the search field closes
  // only when none of them was open.
  bool closed = false;
  if (peers_.video && peers_.video->isVisible()) {
    peers_.video->closeVideo();
    closed = true;
  }
  if (peers_.slideshow && peers_.slideshow->isVisible()) {
    peers_.slideshow->close();
    closed = true;
  }
  if (peers_.thumbnails && peers_.thumbnails->isVisible()) {
    peers_.thumbnails->close();
    closed = true;
  }
  if (!closed && search_->IsOpen()) CloseSearchField();
}

}  // namespace tavo::player
