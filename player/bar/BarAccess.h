// SPDX-License-Identifier: Apache-2.0
#pragma once
// The bar without a mouse and for screen readers:
// - every control takes the focus with Tab; once one has it, the arrow keys
//   move through the bar's controls and Space or Enter activates them
//   (platform/BarKeys.h); on the ticker Enter opens the link of the item
//   in the middle (or under the mouse);
// - shortcuts for the common things (docs/player.md lists them):
//     Ctrl+P pause or play the ticker, Ctrl+Up / Ctrl+Down faster / slower,
//     Ctrl+Page Down / Ctrl+Page Up next / previous channel, Ctrl+F the search
//     field, Shift+F10 or the Menu key the channel menu, Ctrl+, Preferences,
//     Escape closes the open picture or video window (or the search field);
// - every control has an accessible name and description; the ticker tells
//   which item is under the mouse or in the middle, with its link
//   (ticker/TQxScrollerAccessible.h); the bar's name carries the channel, and
//   a channel switch is announced.

#include <QObject>
#include <QString>

class QShortcut;
class QTimer;

namespace tavo::platform {
class BarKeys;
}

namespace tavo::player {

class TFmMain;

class BarAccess : public QObject {
  Q_OBJECT

 public:
  explicit BarAccess(TFmMain& bar);

  // The bar shows another channel: its name goes into the bar's accessible
  // name, and screen readers are told.
  void channelShown(const QString& channel);
  // A channel's buttons were laid out: their names and descriptions follow.
  void buttonsChanged();

  platform::BarKeys& keys() { return *keys_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void nameControls();
  void addShortcuts();
  void tickerItemMayHaveChanged();

  TFmMain& bar_;
  platform::BarKeys* keys_ = nullptr;
  QTimer* tickerWatch_ = nullptr;
  int lastTickerItem_ = -1;
};

}  // namespace tavo::player
