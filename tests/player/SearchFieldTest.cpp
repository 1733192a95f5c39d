// SPDX-License-Identifier: Apache-2.0
// The bar's search field, its search-engine menu and the search, and the
// browser port that loads the browser window on first use.

#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QPushButton>

#include "player/bar/LazyBrowserWindow.h"
#include "tests/player/BarFixture.h"

namespace tavo::player::test {
namespace {

constexpr const char* kTwoEngines =
    "[Browser Options]\r\nBrowser=Tavo Browser\r\n"
    "[Search Links]\r\nSearchName1=Fish & Ships\r\nSearchAction1=https://one.example/find?q\r\n"
    "SearchName2=Town Pages\r\nSearchAction2=https://two.example/search?lang=en&words\r\n";

class SearchFieldTest : public BarFixture {
 protected:
  QList<QAction*> engines() const { return bar->PMnSearchEngines->actions(); }
  void type(const QString& words) { bar->EdSearch->setText(words); }
};

TEST_F(SearchFieldTest, TheButtonOpensTheFieldOverTheMenuPictureAndSponsorBoxAndClosesIt) {
  provider("Town News", "[Sponsor Options]\r\n");
  TFmMain& b = start();
  b.show();
  EXPECT_EQ(b.SearchTag(), 0);
  EXPECT_TRUE(!b.EdSearch || b.EdSearch->isHidden());
  EXPECT_TRUE(!b.BtnGo || b.BtnGo->isHidden());

  b.BtnSearch->click();
  EXPECT_EQ(b.SearchTag(), 1);
  EXPECT_EQ(b.BtnSearch->toolTip(), "Close Search Window");
  EXPECT_TRUE(b.ImgAdSponsor->isHidden());
  EXPECT_TRUE(b.ImgMenu->isHidden());
  EXPECT_FALSE(b.EdSearch->isHidden());
  EXPECT_FALSE(b.BtnGo->isHidden());
  EXPECT_EQ(b.EdSearch->size(), QSize(113, 18));
  EXPECT_EQ(b.EdSearch->x(), b.BtnSearch->x() + b.BtnSearch->width() + 4);
  EXPECT_EQ(b.BtnGo->x(), b.EdSearch->x() + b.EdSearch->width() + 4);
  EXPECT_EQ(b.BtnGo->text(), "GO");
  EXPECT_EQ(b.focusWidget(), b.EdSearch);

  b.BtnSearch->click();
  EXPECT_EQ(b.SearchTag(), 0);
  EXPECT_EQ(b.BtnSearch->toolTip(), "Internet Search");
  EXPECT_FALSE(b.ImgAdSponsor->isHidden());
  EXPECT_FALSE(b.ImgMenu->isHidden());
  EXPECT_TRUE(b.EdSearch->isHidden());
}

// A copy published without the built-in browser has no browser window: the
// search the own window would show opens in the desktop's browser, with no message.
TEST_F(SearchFieldTest, WithoutTheBuiltInBrowserTheSearchOpensInTheDesktopsBrowser) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  BarPeers withoutBrowser = peers.ports();
  withoutBrowser.browser = nullptr;
  b.setPeers(withoutBrowser);
  b.BtnSearchClick();
  type("ferry");
  b.BtnGoClick();
  engines()[1]->trigger();
  EXPECT_EQ(platform.shell.opened, QStringList{"https://two.example/search?lang=en&words=ferry"});
  EXPECT_TRUE(peers.browser.calls.isEmpty());
  EXPECT_TRUE(platform.messages.shown.empty());
}

TEST_F(SearchFieldTest, TwoEnginesOfferTheMenuAndTheSecondSearchesInTheOwnWindowBelowTheBar) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  b.BtnSearchClick();
  type("fish & chips #1");
  b.BtnGoClick();
  ASSERT_EQ(engines().size(), 2);
  EXPECT_TRUE(b.PMnSearchEngines->isVisible());
  EXPECT_EQ(engines()[0]->text(), "Fish && Ships");
  EXPECT_EQ(engines()[0]->toolTip(), "https://one.example/find?q");
  EXPECT_TRUE(engines()[0]->isChecked());
  EXPECT_FALSE(engines()[1]->isChecked());

  engines()[1]->trigger();
  EXPECT_TRUE(engines()[1]->isChecked());
  EXPECT_FALSE(engines()[0]->isChecked());
  EXPECT_EQ(peers.browser.calls,
            QStringList{"show https://two.example/search?lang=en&words=fish%20%26%20chips%20%231"});
  ASSERT_TRUE(peers.browser.geometry);
  EXPECT_EQ(*peers.browser.geometry, (layout::Rect{0, b.height(), 1920, 1080 - b.height()}));
  EXPECT_TRUE(platform.shell.opened.isEmpty());
  // The search closed the field and brought the sponsor box back.
  EXPECT_EQ(b.SearchTag(), 0);
  EXPECT_FALSE(b.ImgAdSponsor->isHidden());
  EXPECT_FALSE(b.ImgMenu->isHidden());
  EXPECT_TRUE(b.EdSearch->isHidden());
}

TEST_F(SearchFieldTest, OneEngineSearchesAtOnceNoneDoesNothing) {
  provider("Town News", "[Search Links]\r\nSearchName1=Only\r\nSearchAction1=https://only.example/?s\r\n");
  provider("Sports Club", "[Sponsor Options]\r\n");
  setActiveSubscriber("Town News");
  {
    TFmMain& b = start();
    b.BtnSearchClick();
    type("caf\u00e9 100%");
    b.BtnGoClick();
    EXPECT_FALSE(b.PMnSearchEngines->isVisible());
    EXPECT_EQ(platform.shell.opened, QStringList{"https://only.example/?s=caf%C3%A9%20100%25"})
        << "the system browser for the choice \"Default\"";
    EXPECT_EQ(b.SearchTag(), 0);
  }
  setActiveSubscriber("Sports Club");
  platform.shell.opened.clear();
  TFmMain& b = start();
  b.BtnSearchClick();
  type("anything");
  b.BtnGoClick();
  EXPECT_TRUE(engines().isEmpty());
  EXPECT_FALSE(b.PMnSearchEngines->isVisible());
  EXPECT_TRUE(platform.shell.opened.isEmpty());
  EXPECT_TRUE(peers.browser.calls.isEmpty());
  EXPECT_EQ(b.SearchTag(), 1) << "the field stays open";
}

TEST_F(SearchFieldTest, EnterShowsTheMenuOnlyOnceGoHasFilledIt) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  b.BtnSearchClick();
  type("tides");
  QTest::keyClick(b.EdSearch, Qt::Key_Return);
  EXPECT_TRUE(engines().isEmpty());
  EXPECT_FALSE(b.PMnSearchEngines->isVisible());

  b.BtnGoClick();
  b.PMnSearchEngines->hide();
  b.EdSearchKeyDown(65);  // another key does nothing
  EXPECT_FALSE(b.PMnSearchEngines->isVisible());
  QTest::keyClick(b.EdSearch, Qt::Key_Return);
  EXPECT_TRUE(b.PMnSearchEngines->isVisible());
  EXPECT_EQ(b.SearchTag(), 1);
}

// Each channel's "GO" offers that channel's engines and searches with them,
// also after another channel's "GO" filled the menu; Enter too.
TEST_F(SearchFieldTest, EachChannelsGoOffersAndSearchesWithItsOwnEngines) {
  provider("Art Gallery",
           "[Search Links]\r\nSearchName1=Gallery\r\nSearchAction1=https://art.example/?q\r\n"
           "SearchName2=Prints\r\nSearchAction2=https://prints.example/?p\r\n");
  provider("Town News", kTwoEngines);
  provider("Sports Club", "[Search Links]\r\nSearchName1=Scores\r\nSearchAction1=https://scores.example/?s\r\n");
  setActiveSubscriber("Town News");
  TFmMain& b = start();
  const auto switchTo = [&](const char* name) {
    for (QAction* e : b.ChannelEntries())
      if (e->toolTip() == name) b.MChChangeSubscriberClick(SwitchSender::ChannelEntry, e);
  };
  const auto addresses = [&] {
    QStringList list;
    for (QAction* e : engines()) list << e->toolTip();
    return list;
  };
  b.BtnSearchClick();
  b.BtnGoClick();
  EXPECT_EQ(addresses(), (QStringList{"https://one.example/find?q", "https://two.example/search?lang=en&words"}));
  b.PMnSearchEngines->hide();

  switchTo("Art Gallery");
  EXPECT_EQ(b.SearchTag(), 0) << "a channel switch closes the field";
  b.BtnSearchClick();
  type("harbour");
  b.BtnGoClick();
  EXPECT_EQ(addresses(), (QStringList{"https://art.example/?q", "https://prints.example/?p"}));
  EXPECT_TRUE(engines()[0]->isChecked());
  engines()[1]->trigger();
  EXPECT_EQ(platform.shell.opened, QStringList{"https://prints.example/?p=harbour"});

  // Enter after a switch offers the new channel's engines too.
  switchTo("Town News");
  b.BtnSearchClick();
  QTest::keyClick(b.EdSearch, Qt::Key_Return);
  EXPECT_TRUE(b.PMnSearchEngines->isVisible());
  EXPECT_EQ(addresses(), (QStringList{"https://one.example/find?q", "https://two.example/search?lang=en&words"}));
  b.PMnSearchEngines->hide();

  // One engine: "GO" searches with it at once, not with another channel's.
  switchTo("Sports Club");
  b.BtnSearchClick();
  type("cup final");
  b.BtnGoClick();
  EXPECT_EQ(platform.shell.opened.last(), "https://scores.example/?s=cup%20final");
}

// The field opens with the last words selected, so that typing replaces them.
TEST_F(SearchFieldTest, TypingInTheReopenedFieldReplacesTheLastWords) {
  provider("Town News", "[Search Links]\r\nSearchName1=Only\r\nSearchAction1=https://only.example/?s\r\n");
  TFmMain& b = start();
  b.show();
  b.BtnSearchClick();
  QTest::keyClicks(b.EdSearch, "fish & chips");
  b.BtnGoClick();
  ASSERT_EQ(b.SearchTag(), 0);
  b.BtnSearchClick();
  EXPECT_EQ(b.EdSearch->selectedText(), "fish & chips");
  QTest::keyClicks(b.EdSearch, "beta words");
  EXPECT_EQ(b.EdSearch->text(), "beta words");
}

// With the bar at the bottom of the screen the engine menu opens above "GO",
// covering neither it nor the field; at the top it opens below. The channel
// menu and the menu of buttons that did not fit do the same.
TEST_F(SearchFieldTest, TheBarsMenusOpenAboveTheirControlWhenTheBarIsAtTheBottom) {
  provider("Town News", kTwoEngines);
  setViewingOption("Ticker Position", "Bottom");
  TFmMain& b = start();
  b.show();
  b.BtnSearchClick();
  b.BtnGoClick();
  ASSERT_EQ(engines().size(), 2);
  ASSERT_EQ(b.y(), 1040 - b.height());  // the bottom of the work area
  const int menuHeight = b.PMnSearchEngines->sizeHint().height();
  const QPoint at = b.menuPosition(b.PMnSearchEngines, b.BtnGo);
  EXPECT_EQ(at, QPoint(b.BtnGo->x(), b.y() + b.BtnGo->y() - menuHeight));
  EXPECT_LT(at.y() + menuHeight, b.y() + b.EdSearch->y() + 1) << "the field stays uncovered";
  b.PMnSearchEngines->hide();
  b.CloseSearchField();
  EXPECT_EQ(b.menuPosition(b.PMnSubscribers, b.ImgMenu).y(),
            b.y() + b.ImgMenu->y() - b.PMnSubscribers->sizeHint().height());

  b.BtnUpClick();
  EXPECT_EQ(b.menuPosition(b.PMnSearchEngines, b.BtnGo), QPoint(b.BtnGo->x(), b.BtnGo->y() + b.BtnGo->height()));
  EXPECT_EQ(b.menuPosition(b.PMnSubscribers, b.ImgMenu).y(), b.ImgMenu->y() + b.ImgMenu->height());
}

// The own browser window sits beside the bar: with the bar at the bottom of
// the work area it reaches from the top of the screen to the bar's top.
TEST_F(SearchFieldTest, TheOwnBrowserWindowEndsAtABarAtTheBottom) {
  provider("Town News", kTwoEngines);
  setViewingOption("Ticker Position", "Bottom");
  setViewingOption("Ticker Text Size", "Jumbo");
  TFmMain& b = start();
  ASSERT_EQ(b.geometry(), QRect(0, 1040 - 74, 1920, 74));
  b.OpenInBrowser("https://one.example/");
  ASSERT_TRUE(peers.browser.geometry);
  EXPECT_EQ(*peers.browser.geometry, (layout::Rect{0, 0, 1920, 1040 - 74}));
  b.BtnUpClick();
  b.OpenInBrowser("https://one.example/");
  EXPECT_EQ(*peers.browser.geometry, (layout::Rect{0, 74, 1920, 1080 - 74}));
}

TEST_F(SearchFieldTest, TheChannelListNoticeClosesTheField) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  b.BtnSearchClick();
  b.BarMessageReceived(BarMessage::ChannelListChanged);
  EXPECT_EQ(b.SearchTag(), 0);
  EXPECT_FALSE(b.ImgAdSponsor->isHidden());
}

TEST_F(SearchFieldTest, ThePageForAddingSubscribersComesFromThePlayersConfiguration) {
  provider("Town News", "[Browser Options]\r\nBrowser=Tavo Browser\r\n");
  const std::string program = platform.platform().programFolder.toStdString();
  TFmMain& b = start();
  b.BarMessageReceived(BarMessage::OpenAddSubscribersPage);
  EXPECT_EQ(peers.browser.address,
            QString::fromStdString(program + "help/tavoplayer/tavoplayer-addsubs.html"));
  t.write("program/TavoPlayer.ini", "[Links]\r\nWeb Site=https://pages.tavo.example/\r\n");
  b.BarMessageReceived(BarMessage::OpenAddSubscribersPage);
  EXPECT_EQ(peers.browser.address, "https://pages.tavo.example/tavoplayer/tavoplayer-addsubs.html");
}

TEST(LazyBrowserWindowTest, APluginThatCannotBeLoadedIsReportedEachTimeAndNothingOpens) {
  tavo::test::TempFolder t;
  const std::string notAPlugin = t.write("TavoBrowser.so", "not a library");
  for (const QString& file : {QString::fromStdString(t / "missing/TavoBrowser.so"), QString::fromStdString(notAPlugin)}) {
    SCOPED_TRACE(file.toStdString());
    platform::testing::TestMessages messages("TavoPlayer");
    LazyBrowserWindow browser(messages, file);
    browser.setGeometry({0, 50, 800, 550});
    browser.setAddress("https://tavo.example/");
    browser.show();
    browser.show();
    EXPECT_EQ(browser.window(), nullptr);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].startsWith("The Tavo Browser could not be opened: "));
  }
  EXPECT_EQ(LazyBrowserWindow::pluginBeside("/opt/tavo"), "/opt/tavo/TavoBrowser.so");
  EXPECT_EQ(LazyBrowserWindow::pluginBeside("/opt/tavo/"), "/opt/tavo/TavoBrowser.so");
}

}  // namespace
}  // namespace tavo::player::test
