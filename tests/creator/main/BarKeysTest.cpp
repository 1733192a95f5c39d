// SPDX-License-Identifier: Apache-2.0
// The creator's bar without a mouse: every button's key (Alt and its
// underlined letter or digit, the standard keys of the menu's commands),
// the focus moving along the bar and Space pressing the focused button, and
// a name and a description for screen readers on every control.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "creator/wizard/TFmWizard.h"
#include "tests/creator/main/BarFixture.h"

namespace tavo::creator::test {
namespace {

// Each case of these tests calls startActive, which makes a new bar through start(). The old one
// held in main is destroyed then, so no focus, menu or window state carries over from the case
// before.
class BarKeysTest : public BarFixture {
 protected:
  // A creator on "Show" (with a second presentation to open), its bar shown
  // at the bottom and active, as after a start.
  void startActive() {
    presentation("Other");
    // With a content provider, so that every step opens.
    t.write("area/Projects/Show/News/Ticker.txt", "");
    // The subscriber list names News, the folder written just above, so Show opens with one
    // provider.
    presentation("Show", "[Subscribers]\r\nSubscriber1=News\r\n");
    // CurProject names Show, which is what the wait at the end of startActive expects the first
    // showing to open.
    writeSettings("[General]\r\nCurProject=Show\r\n");
    // What the previous case recorded is forgotten.
    publisher.opened.clear();
    platform.shell.started.clear();
    platform.shell.opened.clear();
    dialogs.newNameKinds.clear();
    dialogs.picksShown.clear();
    dialogs.inputs.clear();
    // start() assigns a new TFmMain to main, so the records cleared above start empty for this
    // bar.
    start();
    main->show();
    main->activateWindow();
    // Shortcuts are delivered to the active window, so no key is sent until the bar is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // The first showing opens the last presentation.
    ASSERT_TRUE(QTest::qWaitFor([this] { return main->presentation().presentationName == "Show"; }));
  }

  // The keys pressed on the bar; the wizard or a menu they open is closed again.
  void press(QKeyCombination keys) {
    // keyClick sends a press and a release to the bar; processEvents lets the slots they trigger
    // run before the caller looks at the result.
    QTest::keyClick(main.get(), keys.key(), keys.keyboardModifiers());
    QCoreApplication::processEvents();
  }

  // Without an accessible interface the text is empty, so the checks below fail on it instead of
  // dereferencing a null pointer.
  static QString accessibleText(QWidget* w, QAccessible::Text which) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(which) : QString();
  }
};

TEST_F(BarKeysTest, EveryButtonOfTheBarHasAKey) {
  using Check = std::function<bool()>;
  // step(n) holds only while the wizard is shown on step n.
  auto step = [this](int n) -> Check {
    return [this, n] { return main->wizard().isVisible() && main->wizard().selectedStep() == n; };
  };
  // published holds only when exactly this one page was opened since startActive cleared the list.
  auto published = [this](Publisher::Page page) -> Check {
    return [this, page] { return publisher.opened == std::vector<Publisher::Page>{page}; };
  };
  struct Case {
    const char* what;
    QKeyCombination keys;
    Check happened;
  } cases[] = {
      {"Test", Qt::ALT | Qt::Key_T, [this] { return platform.shell.started.size() == 1; }},
      {"Control Menu", Qt::ALT | Qt::Key_C, [this] { return main->PMnControl->isVisible(); }},
      {"Change C.P.", Qt::ALT | Qt::Key_H, [this] { return main->PMnSubscribers->isVisible(); }},
      {"Instructions", Qt::ALT | Qt::Key_I, step(0)},
      {"Instructions by F1", QKeyCombination(Qt::Key_F1), step(0)},
      {"Step 1", Qt::ALT | Qt::Key_1, step(1)},
      {"Step 5", Qt::ALT | Qt::Key_5, step(5)},
      {"Step 10", Qt::ALT | Qt::Key_0, step(10)},
      {"Publish Presentation", Qt::ALT | Qt::Key_P, step(11)},
      {"FTP Files", Qt::ALT | Qt::Key_F, published(Publisher::Page::Ftp)},
      {"Create CD", Qt::ALT | Qt::Key_D, published(Publisher::Page::Cd)},
      {"Create EXE", Qt::ALT | Qt::Key_E, published(Publisher::Page::Exe)},
      {"Network", Qt::ALT | Qt::Key_N, published(Publisher::Page::Network)},
      {"Tavo Content", Qt::ALT | Qt::Key_O,
       [this] { return platform.shell.opened.size() == 1 &&
                                   platform.shell.opened[0].endsWith("Help/TavoContent.htm"); }},
      {"Move ticker to top", Qt::CTRL | Qt::Key_Up, [this] { return main->atTop(); }},
      {"New Presentation", Qt::CTRL | Qt::Key_N,
       [this] { return dialogs.newNameKinds == QStringList{"presentation"}; }},
      {"Open Presentation", Qt::CTRL | Qt::Key_O,
       [this] { return dialogs.picksShown.size() == 1 &&
                                   dialogs.picksShown[0].caption == "Open Presentation"; }},
      {"Save Presentation As", Qt::CTRL | Qt::SHIFT | Qt::Key_S,
       [this] { return dialogs.inputs.size() == 1 && dialogs.inputs[0].caption == "Save As"; }},
      {"Rename Presentation", QKeyCombination(Qt::Key_F2),
       [this] {
         return dialogs.inputs.size() == 1 && dialogs.inputs[0].caption == "Rename Presentation";
       }},
      {"Exit", Qt::CTRL | Qt::Key_Q, [this] { return !main->isVisible(); }},
  };
  for (const Case& c : cases) {
    startActive();
    // A check that is already true before the key would prove nothing about the key.
    EXPECT_FALSE(c.happened()) << c.what << ": already so before the key";
    press(c.keys);
    // The effect may follow queued events, so it is polled for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.happened(); }, 2000)) << c.what;
    // Whatever the key opened is closed before the next startActive replaces the bar.
    main->PMnControl->hide();
    main->PMnSubscribers->hide();
    main->wizard().hide();
  }
}

// Ctrl+Up docks the bar at the top and Ctrl+Down at the bottom. Either key pressed on its own side
// leaves the bar where it is.
TEST_F(BarKeysTest, CtrlDownDocksTheBarAtTheBottomAgainAndCtrlUpThere) {
  startActive();
  // startActive's settings have no ScreenPosition, so the bar starts at the bottom, which is not y
  // 0.
  const int bottom = main->y();
  ASSERT_NE(bottom, 0);
  press(Qt::CTRL | Qt::Key_Down);  // already there: stays
  EXPECT_EQ(main->y(), bottom);
  press(Qt::CTRL | Qt::Key_Up);
  EXPECT_EQ(main->y(), 0);
  press(Qt::CTRL | Qt::Key_Up);  // already there: stays
  EXPECT_EQ(main->y(), 0);
  press(Qt::CTRL | Qt::Key_Down);
  EXPECT_EQ(main->y(), bottom);
}

// Right and Left move between neighbouring buttons as Tab does, and Space and Return press the
// focused button.
TEST_F(BarKeysTest, TheFocusMovesAlongTheBarAndSpacePressesTheFocusedButton) {
  startActive();
  main->BtnSubscribers->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([this] { return main->BtnSubscribers->hasFocus(); }));
  // Each key goes to whichever widget has the focus at that moment.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_TRUE(main->BtnPlay->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(main->BtnMoveUp->hasFocus());
  // Left goes back from BtnMoveUp to BtnPlay, so Space presses Test and the shell records one
  // start.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(platform.shell.started.size(), 1u) << "Space on Test did not start the player";
  main->BtnMoveUp->setFocus(Qt::TabFocusReason);
  // Return is sent straight to BtnMoveUp, which docks the bar at the top.
  QTest::keyClick(main->BtnMoveUp, Qt::Key_Return);
  EXPECT_TRUE(main->atTop());
}

// Only direct children that are push buttons or labels are checked.
TEST_F(BarKeysTest, EveryControlOfTheBarHasANameAndEveryButtonSaysWhatItDoes) {
  startActive();
  std::vector<QWidget*> seen;
  for (QWidget* w : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!qobject_cast<QPushButton*>(w) && !qobject_cast<QLabel*>(w)) continue;
    const QString name = accessibleText(w, QAccessible::Name);
    EXPECT_FALSE(name.trimmed().isEmpty()) << w->metaObject()->className() << " showing " << w->property("text").toString().toStdString();
    // An "&" is the shortcut marker in a button's text; it must not reach the name a screen reader
    // speaks.
    EXPECT_FALSE(name.contains('&')) << name.toStdString();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      seen.push_back(b);
      EXPECT_FALSE(accessibleText(b, QAccessible::Description).isEmpty()) << name.toStdString();
      // TabFocus in the focus policy is what lets Tab reach the button.
      EXPECT_NE(b->focusPolicy() & Qt::TabFocus, 0) << name.toStdString() << " cannot be reached with Tab";
    }
  }
  EXPECT_EQ(accessibleText(main->BtnPlay, QAccessible::Name), "Test");
  EXPECT_EQ(accessibleText(main->BtnSubscribers, QAccessible::Name), "Change C.P.");
  EXPECT_EQ(accessibleText(main->BtnStep[9], QAccessible::Name), "Step 10");
  // The loop would also pass if it found no buttons at all, so these four must be among those it
  // looked at.
  for (QWidget* b : {static_cast<QWidget*>(main->BtnControlMenu), static_cast<QWidget*>(main->BtnStep[0]),
                     static_cast<QWidget*>(main->BtnMoveDown), static_cast<QWidget*>(main->BtnClose)})
    EXPECT_NE(std::find(seen.begin(), seen.end(), b), seen.end()) << "a button of the bar was not looked at";
}

}  // namespace
}  // namespace tavo::creator::test
