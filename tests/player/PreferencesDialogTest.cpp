// SPDX-License-Identifier: Apache-2.0
// The preferences dialog as a form: what it shows, what OK, Apply and Cancel
// store, its pages and its links.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/testing/TestPlatform.h"
#include "player/preferences/TFmOptions.h"
#include "player/preferences/TRadioGroup.h"
#include "tests/support/QtPrinters.h"
#include "tests/player/StoreFiles.h"
#include "tests/support/TempFolder.h"

namespace tavo::player {
namespace {

using test::storeFiles;
using test::TempFolder;

class PreferencesDialogTest : public ::testing::Test {
 protected:
  // Builds and shows a dialog on the fixture's store. channelCount 3 is the number shown on the
  // About page. The notice callback records each message and the text colour stored at that
  // moment, which lets tests check that saving came before notifying.
  std::unique_ptr<TFmOptions> open(PreferencesDialogPort::Page page = PreferencesDialogPort::Page::Ticker,
                                   bool cd = false) {
    PreferencesDialogPort::Request r;
    r.page = page;
    r.runsFromCD = cd;
    r.subscriberFolder = store.path();
    r.channelCount = 3;
    auto dialog = std::make_unique<TFmOptions>(settings, r, parsePlayerLinks("", "/opt/tavo/"), shell,
                                               [this](BarMessage m) {
                                                 notices.push_back(m);
                                                 colourAtNotice = settings.tickerTextColor();
                                               });
    // Shown so that visibility and geometry can be checked.
    dialog->show();
    return dialog;
  }
  QStringList pageTitles(const TFmOptions& d) const {
    QStringList titles;
    for (int i = 0; i < d.PageControl->count(); ++i) titles << d.PageControl->tabText(i);
    return titles;
  }

  TempFolder store;
  PlayerSettings settings{RegistryRoots::inFolder(store.path())};
  platform::testing::TestShell shell;
  std::vector<BarMessage> notices;
  // The ticker text colour read from settings when the last notice arrived.
  WinColor colourAtNotice;
  const Registry& user() const { return settings.roots().user; }
};

// Every opening is 425 high and at least 505 wide. A CD copy leaves out Updates and Download
// Options. The Ticker page opens by default and the About request opens About.
TEST_F(PreferencesDialogTest, CaptionSizePagesAndStartPage) {
  for (const bool cd : {false, true}) {
    SCOPED_TRACE(cd ? "from a CD" : "installed");
    auto d = open(PreferencesDialogPort::Page::Ticker, cd);
    EXPECT_EQ(d->windowTitle(), "Preferences");
    // The usual size, wider only where the desktop's font needs it for the page names.
    EXPECT_EQ(d->height(), 425);
    EXPECT_GE(d->width(), 505);
    // A copy on a CD is never updated, so it has no update pages.
    EXPECT_EQ(pageTitles(*d), cd ? QStringList({"Ticker", "Slideshow", "Permissions", "About", "Help"})
                                 : QStringList({"Ticker", "Slideshow", "Updates", "Download Options", "Permissions",
                                                "About", "Help"}));
    EXPECT_TRUE(d->TabTicker->isAncestorOf(d->CkBxMute));
    EXPECT_EQ(d->PageControl->currentWidget(), d->TabTicker);
  }
  auto about = open(PreferencesDialogPort::Page::About);
  EXPECT_EQ(about->PageControl->currentWidget(), about->TabAbout);
  EXPECT_EQ(about->LbSubscribers->text(), "Tavo Subscribers = 3");
}

// Every page's tab lies whole inside the tab bar's visible part, and the bar
// inside the window: no page hides behind scroll arrows or past the window's
// edge. Desktop fonts from the usual to one so large that the window meets the
// screen's width; the buttons stay inside the window and keep its right edge.
TEST_F(PreferencesDialogTest, EveryPageTabIsInSightWhateverTheFont) {
  // Restores the application font when the test ends, including when an ASSERT returns early, so
  // later tests get the usual font.
  const struct FontBack {
    QFont usual = QApplication::font();
    ~FontBack() { QApplication::setFont(usual); }
  } back;
  const QFont& usual = back.usual;
  // 0 keeps the usual point size; 12 and 24 enlarge it.
  for (const int points : {0, 12, 24}) {
    SCOPED_TRACE(points ? points : usual.pointSize());
    QFont font = usual;
    if (points) font.setPointSize(points);
    QApplication::setFont(font);
    auto d = open();
    // Waits for the window to be shown so that the layout and tab geometry are final.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    QTabBar* bar = d->PageControl->tabBar();
    EXPECT_LE(d->width(), d->screen()->availableGeometry().width());
    EXPECT_TRUE(d->rect().contains(QRect(bar->mapTo(d.get(), QPoint()), bar->size())));
    for (int i = 0; i < bar->count(); ++i)
      EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)))
          << bar->tabText(i).toStdString() << " lies at " << bar->tabRect(i).x() << ".." << bar->tabRect(i).right()
          << " of a tab bar " << bar->width() << " wide";
    EXPECT_TRUE(d->rect().contains(d->BtnApply->geometry()));
    // The Apply button's right() lies at width - 9, which leaves an 8-pixel margin to the window's
    // right edge.
    EXPECT_EQ(d->BtnApply->geometry().right(), d->width() - 9);
  }
}

// Stored values that no control can show exactly fall to the nearest control: "Huge" shows as
// Jumbo, and SlideDisplayMethod 7 becomes index 0, "Actual Size". ThumbDisplayMethod 2 becomes
// index 1. Values that are not stored show their defaults.
TEST_F(PreferencesDialogTest, ControlsShowTheStoredValues) {
  user().writeText(kViewingOptionsKey, "Ticker Text Size", "Huge");
  user().writeText(kViewingOptionsKey, "Ticker Position", "Bottom");
  user().writeInteger(kViewingOptionsKey, "Ticker Data Speed", 3);
  user().writeInteger(kViewingOptionsKey, "Ticker Text Color", 65535);
  user().writeInteger(kViewingOptionsKey, "Ticker Color", 16711680);
  user().writeInteger(kViewingOptionsKey, "Button Bar Text Bold", 1);
  user().writeInteger(kUniversalOptionsKey, "Sound", 0);
  user().writeInteger(kGeneralKey, "SlideDisplayMethod", 7);
  user().writeInteger(kGeneralKey, "ThumbDisplayMethod", 2);
  settings.setInstallPath("/home/me/Tavo Player/");
  settings.setVersion("Tavo Player 2002");

  auto d = open();
  EXPECT_EQ(d->RGrpTextSize->itemText(d->RGrpTextSize->itemIndex()), "Jumbo");
  EXPECT_EQ(d->RGrpTickerPos->itemIndex(), 1);
  EXPECT_EQ(d->RGrpButtonBarLoc->itemIndex(), 0);
  EXPECT_EQ(d->TrackBar1->value(), 3);
  EXPECT_EQ(d->CBxColors->currentText(), "Yellow on Blue");
  EXPECT_TRUE(d->CkBxStreamingTextBoldFont->isChecked());
  EXPECT_TRUE(d->CkBxButtonFont->isChecked());
  EXPECT_TRUE(d->CkBxMute->isChecked());
  EXPECT_TRUE(d->CkBxKeepClear->isChecked());  // not stored: on
  EXPECT_EQ(d->RGrpSlideshow->itemText(d->RGrpSlideshow->itemIndex()), "Actual Size");
  EXPECT_EQ(d->RGrpThumbnail->itemText(d->RGrpThumbnail->itemIndex()), "Full Screen, Constrain Proportions");
  EXPECT_EQ(d->LbInstallPath->text(), "Installation Directory = /home/me/Tavo Player/");
  EXPECT_EQ(d->LbVersion->text(), "Version = Tavo Player 2002");
  EXPECT_EQ(d->LbFirstInstall->text(), "First Installation = ");
}

TEST_F(PreferencesDialogTest, OkWithoutChangesLeavesEveryStoredValueAsItWas) {
  // A purple that no scheme has, so the combo box shows Neon on Black. OK must still keep the
  // stored purple.
  user().writeInteger(kViewingOptionsKey, "Ticker Text Color", 8388736);  // a provider's purple
  user().writeInteger(kUniversalOptionsKey, "Sound", 1);
  { open(); }  // the first opening writes the missing defaults
  const auto before = storeFiles(store.path());
  auto d = open();
  EXPECT_EQ(d->CBxColors->currentText(), "Neon on Black");
  d->BtnOK->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(storeFiles(store.path()), before);
}

// Position and location index 1 store "Bottom", size index 2 stores "Jumbo" and the slider stores
// 9. OK itself sends no notice.
TEST_F(PreferencesDialogTest, OkStoresTheChosenSchemeAndPlacesAndTheNextOpeningShowsThem) {
  auto d = open();
  d->CBxColors->setCurrentText("Yellow on Blue");
  d->RGrpTickerPos->setItemIndex(1);
  d->RGrpButtonBarLoc->setItemIndex(1);
  d->RGrpTextSize->setItemIndex(2);
  d->TrackBar1->setValue(9);
  d->CkBxMute->setChecked(true);
  d->CkBxKeepClear->setChecked(false);
  d->BtnOK->click();
  EXPECT_EQ(settings.tickerTextColor(), WinColor{65535});
  EXPECT_EQ(settings.tickerColor(), WinColor{16711680});
  EXPECT_EQ(settings.tickerPosition(), "Bottom");
  EXPECT_EQ(settings.buttonBarLocation(), "Bottom");
  EXPECT_EQ(settings.tickerTextSize(), "Jumbo");
  EXPECT_EQ(settings.tickerDataSpeed(), 9);
  EXPECT_FALSE(settings.sound());
  EXPECT_FALSE(settings.keepWindowsClear());
  EXPECT_TRUE(notices.empty()) << "OK leaves the telling to the bar, which re-reads after the dialog";

  auto again = open();
  EXPECT_EQ(again->CBxColors->currentText(), "Yellow on Blue");
  EXPECT_EQ(again->RGrpTextSize->itemText(again->RGrpTextSize->itemIndex()), "Jumbo");
  again->CBxColors->setCurrentText("Blue on Black");
  again->BtnOK->click();
  // The dialog returned by open() is destroyed at the end of this statement.
  EXPECT_EQ(open()->CBxColors->currentText(), "Blue on Black");
}

// Apply saves, then sends SettingsChanged (value 1125). colourAtNotice shows the save came first.
// A later Cancel keeps what Apply stored.
TEST_F(PreferencesDialogTest, ApplySavesThenTellsTheBarAndCancelKeepsWhatWasApplied) {
  auto d = open();
  d->CBxColors->setCurrentText("Red on Black");
  d->BtnApply->click();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], BarMessage::SettingsChanged);
  EXPECT_EQ(static_cast<int>(notices[0]), 1125);
  EXPECT_EQ(colourAtNotice, WinColor{255}) << "saved before the notice";

  d->CBxColors->setCurrentText("Yellow on Black");
  d->BtnCancel->click();
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_EQ(settings.tickerTextColor(), WinColor{255});
}

// "Start TavoPlayer when I log in" shows whether the log-in launcher is
// there; OK and Apply write it (this program, on what it shows) or remove it;
// Cancel changes nothing.
TEST_F(PreferencesDialogTest, StartAtLogInWritesAndRemovesTheLogInLauncher) {
  // Without setLoginStart() the check box stays hidden.
  auto plain = open(PreferencesDialogPort::Page::About);
  EXPECT_FALSE(plain->CkBxStartAtLogin->isVisible()) << "no check box without a place for the launcher";

  platform::testing::TestShortcuts shortcuts;
  // LoginStart gives the shortcut store, the program and its arguments, which are written under
  // the name "TavoPlayer".
  const LoginStart start{&shortcuts, "/usr/lib/tavo/TavoPlayer", "\"Path=/srv/My Show/\""};
  auto d = open(PreferencesDialogPort::Page::About);
  d->setLoginStart(start);
  ASSERT_TRUE(d->CkBxStartAtLogin->isVisible());
  EXPECT_EQ(d->CkBxStartAtLogin->text(), "Start TavoPlayer when I log in");
  EXPECT_FALSE(d->CkBxStartAtLogin->isChecked());

  d->CkBxStartAtLogin->setChecked(true);
  d->BtnApply->click();
  ASSERT_EQ(shortcuts.atLogin.count("TavoPlayer"), 1u);
  EXPECT_EQ(shortcuts.atLogin["TavoPlayer"].target, start.program);
  EXPECT_EQ(shortcuts.atLogin["TavoPlayer"].arguments, start.arguments);
  d->CkBxStartAtLogin->setChecked(false);
  d->BtnCancel->click();
  EXPECT_EQ(shortcuts.atLogin.count("TavoPlayer"), 1u) << "Cancel keeps what was applied";

  // A new dialog finds the launcher, so its box starts checked. Unchecking it and pressing OK
  // removes the launcher.
  auto again = open(PreferencesDialogPort::Page::About);
  again->setLoginStart(start);
  EXPECT_TRUE(again->CkBxStartAtLogin->isChecked());
  again->CkBxStartAtLogin->setChecked(false);
  again->BtnOK->click();
  EXPECT_EQ(shortcuts.atLogin.count("TavoPlayer"), 0u);

  // A launcher that cannot be written leaves the box showing what is there.
  shortcuts.result = false;
  auto failing = open(PreferencesDialogPort::Page::About);
  failing->setLoginStart(start);
  failing->CkBxStartAtLogin->setChecked(true);
  failing->BtnApply->click();
  EXPECT_FALSE(failing->CkBxStartAtLogin->isChecked());
}

// Language.INI is read from the current directory when the dialog is built, so the directory is
// restored right after open(). Spaces in values are kept, and a key missing from the file gives
// "ERROR".
TEST_F(PreferencesDialogTest, LanguageFileCaptionsWithErrorForAMissingKey) {
  TempFolder here;
  here.write("Language.INI", "[Ticker]\r\nStreamingText= Laufschrift \r\nSlow=Langsam\r\n");
  const QString previous = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(here.path()));
  auto d = open();
  QDir::setCurrent(previous);
  EXPECT_EQ(d->StreamingText->title(), " Laufschrift ");
  EXPECT_EQ(d->Slow->text(), "Langsam");
  EXPECT_EQ(d->Fast->text(), "ERROR");

  // Without a language file the built-in captions are used.
  auto without = open();
  EXPECT_EQ(without->StreamingText->title(), " Streaming Text ");
  EXPECT_EQ(without->Fast->text(), "Fast");
}

// The links come from the default configuration, so Add Subscribers, the product site and support
// each hand their help page to the shell.
TEST_F(PreferencesDialogTest, LinksOpenTheConfiguredPagesInTheSystemBrowser) {
  auto d = open(PreferencesDialogPort::Page::About);
  d->BtnAddSubscribers->click();
  d->LbProductSiteClick();
  d->LbSupportClick();
  EXPECT_EQ(shell.opened, QStringList({"/opt/tavo/help/tavoplayer/tavoplayer-addsubs.html",
                                       "/opt/tavo/help/index.html", "/opt/tavo/help/index.html"}));
  EXPECT_TRUE(d->LbSupport->text().contains("/opt/tavo/help/index.html"));
}

// The page links are reached with Tab and opened with Enter, as the buttons
// are: a keyboard user gets every link of the About and Help pages.
TEST_F(PreferencesDialogTest, TabReachesTheLinksAndEnterOpensThem) {
  // For each link: show its page, put focus on the tab bar and press Tab until the link has focus.
  // Return must then open exactly its page.
  auto d = open(PreferencesDialogPort::Page::About);
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
  const struct {
    QLabel* link;
    const char* page;
  } cases[] = {{d->LbProductSite, "/opt/tavo/help/index.html"}, {d->LbSupport, "/opt/tavo/help/index.html"}};
  for (const auto& c : cases) {
    d->PageControl->setCurrentWidget(c.link->parentWidget());
    d->PageControl->tabBar()->setFocus(Qt::OtherFocusReason);
    // At most 10 presses, so a link Tab never reaches fails the ASSERT instead of looping forever.
    for (int i = 0; i < 10 && QApplication::focusWidget() != c.link; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), c.link) << "Tab did not reach " << c.link->accessibleName().toStdString();
    shell.opened.clear();
    QTest::keyClick(c.link, Qt::Key_Return);
    EXPECT_EQ(shell.opened, QStringList{c.page}) << c.link->accessibleName().toStdString();
  }
  EXPECT_EQ(d->LbProductSite->accessibleName(), "Tavo Player web site");
}

}  // namespace
}  // namespace tavo::player
