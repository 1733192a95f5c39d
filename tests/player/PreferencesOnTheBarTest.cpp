// SPDX-License-Identifier: Apache-2.0
// The bar with the real preferences dialog: what the viewer set with the bar's
// own controls (the sound switch, the arrow that moves the bar, the ticker's
// speed) survives the dialog, whichever button closes it.

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <functional>

#include "player/preferences/TFmOptions.h"
#include "player/preferences/TRadioGroup.h"
#include "ticker/TQxScroller.h"

#include "tests/player/BarFixture.h"

namespace tavo::player::test {
namespace {

// Opens the real dialog on the bar's store, lets `use` press its buttons, and
// closes it as the modal loop would.
class ScriptedPreferences : public PreferencesDialogPort {
 public:
  ScriptedPreferences(platform::Platform& platform, std::function<void(TFmOptions&)> use)
      : platform_(platform), use_(std::move(use)) {}
  void runModal(const Request& request) override {
    auto* bar = qobject_cast<TFmMain*>(request.bar);
    TFmOptions dialog(PlayerSettings(platform_.registry), request, parsePlayerLinks("", "/opt/tavo/"), platform_.shell,
                      [bar](BarMessage m) {
                        if (bar) bar->BarMessageReceived(m);
                      });
    dialog.show();
    shownMute = dialog.CkBxMute->isChecked();
    shownPosition = dialog.RGrpTickerPos->itemIndex();
    shownSpeed = dialog.TrackBar1->value();
    use_(dialog);
  }
  bool shownMute = false;
  int shownPosition = -1;
  int shownSpeed = -1;

 private:
  platform::Platform& platform_;
  std::function<void(TFmOptions&)> use_;
};

class PreferencesOnTheBar : public BarFixture {
 protected:
  PreferencesOnTheBar() { provider("Town News", "[Sponsor Options]\r\nCaption Text=News\r\n"); }
};

TEST_F(PreferencesOnTheBar, TheBarsOwnChoicesSurviveEachButtonThatClosesTheDialog) {
  struct Case {
    const char* button;
    std::function<void(TFmOptions&)> press;
  };
  const Case cases[] = {
      {"Cancel", [](TFmOptions& d) { d.BtnCancel->click(); }},
      {"OK", [](TFmOptions& d) { d.BtnOK->click(); }},
      {"Apply then Cancel",
       [](TFmOptions& d) {
         d.BtnApply->click();
         d.BtnCancel->click();
       }},
      {"close box", [](TFmOptions& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ScriptedPreferences dialog(platform.platform(), c.press);
    TFmMain& b = start();
    BarPeers ports = peers.ports();
    ports.preferences = &dialog;
    b.setPeers(ports);
    b.show();
    ASSERT_EQ(b.TickerPosition, "Top");
    ASSERT_FALSE(b.BtnMute->isHidden());  // sound on

    b.BtnMute->click();  // sound off
    b.BtnDown->click();  // the bar to the bottom
    b.Ticker->setScrollSpeed(ticker::speedAtPosition(2));
    b.MChPreferencesClick();

    // The dialog showed what the bar had.
    EXPECT_TRUE(dialog.shownMute);
    EXPECT_EQ(dialog.shownPosition, 1);  // Bottom
    EXPECT_EQ(dialog.shownSpeed, 2);
    // And the bar keeps it afterwards.
    EXPECT_EQ(b.TickerPosition, "Bottom");
    EXPECT_FALSE(b.BtnUp->isHidden());
    EXPECT_TRUE(b.BtnMute->isHidden());
    EXPECT_FALSE(b.BtnSpeaker->isHidden());
    EXPECT_EQ(ticker::speedPosition(b.Ticker->ScrollSpeed()), 2);

    // Back to the defaults for the next case, through the bar's controls again.
    b.BtnSpeaker->click();
    b.BtnUp->click();
    b.Ticker->setScrollSpeed(ticker::speedAtPosition(6));
    b.close();
  }
}

// A change made in the dialog still wins over what the bar had.
TEST_F(PreferencesOnTheBar, WhatTheDialogChangesIsAppliedOverTheBarsChoice) {
  ScriptedPreferences dialog(platform.platform(), [](TFmOptions& d) {
    d.CkBxMute->setChecked(false);
    d.RGrpTickerPos->setItemIndex(0);
    d.BtnOK->click();
  });
  TFmMain& b = start();
  BarPeers ports = peers.ports();
  ports.preferences = &dialog;
  b.setPeers(ports);
  b.BtnMute->click();
  b.BtnDown->click();
  b.MChPreferencesClick();
  EXPECT_EQ(b.TickerPosition, "Top");
  EXPECT_FALSE(b.BtnMute->isHidden());
}

}  // namespace
}  // namespace tavo::player::test
