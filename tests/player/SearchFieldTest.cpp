// SPDX-License-Identifier: Apache-2.0
// The bar's search field, its search-engine menu and the search, and the
// browser port that loads the browser window on first use.

#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QPushButton>
#include <QSignalSpy>
#include <QMenu>

#include "player/bar/LazyBrowserWindow.h"
#include "tests/player/BarFixture.h"

namespace tavo::player::test {
namespace {

// Two engines whose names contain "&" and whose second address already carries a query; the search
// appends "=" and the encoded words to the address as written.
constexpr const char* kTwoEngines =
    "[Browser Options]\r\nBrowser=Tavo Browser\r\n"
    "[Search Links]\r\nSearchName1=Fish & Ships\r\nSearchAction1=https://one.example/find?q\r\n"
    "SearchName2=Town Pages\r\nSearchAction2=https://two.example/search?lang=en&words\r\n";

class SearchFieldTest : public BarFixture {
 protected:
  // Reads the engine menu's actions as they are at the time of the call; the menu may still be
  // empty before the first "GO".
  QList<QAction*> engines() const { return bar->Search().PMnSearchEngines()->actions(); }
  // Sets the text directly, so no key events reach the field.
  void type(const QString& words) { bar->Search().EdSearch()->setText(words); }
};

TEST_F(SearchFieldTest, TheButtonOpensTheFieldOverTheMenuPictureAndSponsorBoxAndClosesIt) {
  provider("Town News", "[Sponsor Options]\r\n");
  TFmMain& b = start();
  b.show();
  EXPECT_EQ(b.SearchTag(), 0);
  // Before the first opening the controls may not exist yet, so a null pointer counts as hidden.
  EXPECT_TRUE(!b.Search().EdSearch() || b.Search().EdSearch()->isHidden());
  EXPECT_TRUE(!b.Search().BtnGo() || b.Search().BtnGo()->isHidden());

  b.BtnSearch->click();
  EXPECT_EQ(b.SearchTag(), 1);
  EXPECT_EQ(b.BtnSearch->toolTip(), "Close Search Window");
  EXPECT_TRUE(b.ImgAdSponsor->isHidden());
  EXPECT_TRUE(b.ImgMenu->isHidden());
  EXPECT_FALSE(b.Search().EdSearch()->isHidden());
  EXPECT_FALSE(b.Search().BtnGo()->isHidden());
  // The field is 113 by 18 and sits 4 pixels right of the search button; "GO" sits 4 pixels right
  // of the field.
  EXPECT_EQ(b.Search().EdSearch()->size(), QSize(113, 18));
  EXPECT_EQ(b.Search().EdSearch()->x(), b.BtnSearch->x() + b.BtnSearch->width() + 4);
  EXPECT_EQ(b.Search().BtnGo()->x(), b.Search().EdSearch()->x() + b.Search().EdSearch()->width() + 4);
  EXPECT_EQ(b.Search().BtnGo()->text(), "GO");
  EXPECT_EQ(b.focusWidget(), b.Search().EdSearch());

  b.BtnSearch->click();
  EXPECT_EQ(b.SearchTag(), 0);
  EXPECT_EQ(b.BtnSearch->toolTip(), "Internet Search");
  EXPECT_FALSE(b.ImgAdSponsor->isHidden());
  EXPECT_FALSE(b.ImgMenu->isHidden());
  EXPECT_TRUE(b.Search().EdSearch()->isHidden());
}

// A copy published without the built-in browser has no browser window: the
// search the own window would show opens in the desktop's browser, with no message.
TEST_F(SearchFieldTest, WithoutTheBuiltInBrowserTheSearchOpensInTheDesktopsBrowser) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  BarPeers withoutBrowser = peers.ports();
  // A null browser port means there is no built-in window, so the search has to go through the
  // platform shell.
  withoutBrowser.browser = nullptr;
  b.setPeers(withoutBrowser);
  b.BtnSearchClick();
  type("ferry");
  b.Search().BtnGoClick();
  engines()[1]->trigger();
  EXPECT_EQ(platform.shell.opened, QStringList{"https://two.example/search?lang=en&words=ferry"});
  EXPECT_TRUE(peers.browser.calls.isEmpty());
  EXPECT_TRUE(platform.messages.shown.empty());
}

TEST_F(SearchFieldTest, TwoEnginesOfferTheMenuAndTheSecondSearchesInTheOwnWindowBelowTheBar) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  b.BtnSearchClick();
  // Space, "&" and "#" come out percent-encoded as %20, %26 and %23 in the address checked below.
  type("fish & chips #1");
  b.Search().BtnGoClick();
  ASSERT_EQ(engines().size(), 2);
  EXPECT_TRUE(b.Search().PMnSearchEngines()->isVisible());
  // Qt reads a single "&" in menu text as a shortcut marker, so the engine name shows it doubled;
  // the tooltip holds the engine's address.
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
  // With the bar at the top of the 1920 by 1080 screen, the window starts at the bar's height and
  // fills the rest of the screen.
  EXPECT_EQ(*peers.browser.geometry, (layout::Rect{0, b.height(), 1920, 1080 - b.height()}));
  EXPECT_TRUE(platform.shell.opened.isEmpty());
  // The search closed the field and brought the sponsor box back.
  EXPECT_EQ(b.SearchTag(), 0);
  EXPECT_FALSE(b.ImgAdSponsor->isHidden());
  EXPECT_FALSE(b.ImgMenu->isHidden());
  EXPECT_TRUE(b.Search().EdSearch()->isHidden());
}

TEST_F(SearchFieldTest, OneEngineSearchesAtOnceNoneDoesNothing) {
  // Town News has a single engine and names no browser; Sports Club has no engines.
  provider("Town News", "[Search Links]\r\nSearchName1=Only\r\nSearchAction1=https://only.example/?s\r\n");
  provider("Sports Club", "[Sponsor Options]\r\n");
  setActiveSubscriber("Town News");
  {
    TFmMain& b = start();
    b.BtnSearchClick();
    // "é" is encoded from its UTF-8 bytes and "%" itself becomes %25.
    type("caf\u00e9 100%");
    b.Search().BtnGoClick();
    EXPECT_FALSE(b.Search().PMnSearchEngines()->isVisible());
    EXPECT_EQ(platform.shell.opened, QStringList{"https://only.example/?s=caf%C3%A9%20100%25"})
        << "the system browser for the choice \"Default\"";
    EXPECT_EQ(b.SearchTag(), 0);
  }
  setActiveSubscriber("Sports Club");
  platform.shell.opened.clear();
  TFmMain& b = start();
  b.BtnSearchClick();
  type("anything");
  b.Search().BtnGoClick();
  EXPECT_TRUE(engines().isEmpty());
  EXPECT_FALSE(b.Search().PMnSearchEngines()->isVisible());
  EXPECT_TRUE(platform.shell.opened.isEmpty());
  EXPECT_TRUE(peers.browser.calls.isEmpty());
  // With no engine nothing is opened, and the field stays open for other words.
  EXPECT_EQ(b.SearchTag(), 1) << "the field stays open";
}

TEST_F(SearchFieldTest, EnterShowsTheMenuOnlyOnceGoHasFilledIt) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  b.BtnSearchClick();
  type("tides");
  // Enter before any "GO" finds an empty menu and shows nothing.
  QTest::keyClick(b.Search().EdSearch(), Qt::Key_Return);
  EXPECT_TRUE(engines().isEmpty());
  EXPECT_FALSE(b.Search().PMnSearchEngines()->isVisible());

  b.Search().BtnGoClick();
  // Hiding the menu lets the following steps show that only Enter brings it back.
  b.Search().PMnSearchEngines()->hide();
  // A key other than Enter leaves the menu hidden.
  b.Search().EdSearchKeyDown(65);  // another key does nothing
  EXPECT_FALSE(b.Search().PMnSearchEngines()->isVisible());
  QTest::keyClick(b.Search().EdSearch(), Qt::Key_Return);
  EXPECT_TRUE(b.Search().PMnSearchEngines()->isVisible());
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
    // Picks the channel entry whose tooltip is the channel name and switches to it as a choice
    // from the channel menu would.
    for (QAction* e : b.ChannelEntries())
      if (e->toolTip() == name) b.MChChangeSubscriberClick(SwitchSender::ChannelEntry, e);
  };
  const auto addresses = [&] {
    // The engines' tooltips are their addresses, which tell one channel's engines from another's.
    QStringList list;
    for (QAction* e : engines()) list << e->toolTip();
    return list;
  };
  b.BtnSearchClick();
  b.Search().BtnGoClick();
  EXPECT_EQ(addresses(), (QStringList{"https://one.example/find?q", "https://two.example/search?lang=en&words"}));
  b.Search().PMnSearchEngines()->hide();

  switchTo("Art Gallery");
  EXPECT_EQ(b.SearchTag(), 0) << "a channel switch closes the field";
  b.BtnSearchClick();
  type("harbour");
  b.Search().BtnGoClick();
  EXPECT_EQ(addresses(), (QStringList{"https://art.example/?q", "https://prints.example/?p"}));
  EXPECT_TRUE(engines()[0]->isChecked());
  engines()[1]->trigger();
  // Art Gallery names no browser, so its search goes to the platform shell.
  EXPECT_EQ(platform.shell.opened, QStringList{"https://prints.example/?p=harbour"});

  // Enter after a switch offers the new channel's engines too.
  switchTo("Town News");
  b.BtnSearchClick();
  QTest::keyClick(b.Search().EdSearch(), Qt::Key_Return);
  EXPECT_TRUE(b.Search().PMnSearchEngines()->isVisible());
  EXPECT_EQ(addresses(), (QStringList{"https://one.example/find?q", "https://two.example/search?lang=en&words"}));
  b.Search().PMnSearchEngines()->hide();

  // One engine: "GO" searches with it at once, not with another channel's.
  switchTo("Sports Club");
  b.BtnSearchClick();
  type("cup final");
  b.Search().BtnGoClick();
  // Only the last opened address is checked, because earlier steps in this test also opened pages.
  EXPECT_EQ(platform.shell.opened.last(), "https://scores.example/?s=cup%20final");
}

// The field opens with the last words selected, so that typing replaces them.
TEST_F(SearchFieldTest, TypingInTheReopenedFieldReplacesTheLastWords) {
  provider("Town News", "[Search Links]\r\nSearchName1=Only\r\nSearchAction1=https://only.example/?s\r\n");
  TFmMain& b = start();
  b.show();
  b.BtnSearchClick();
  QTest::keyClicks(b.Search().EdSearch(), "fish & chips");
  b.Search().BtnGoClick();
  ASSERT_EQ(b.SearchTag(), 0);
  b.BtnSearchClick();
  EXPECT_EQ(b.Search().EdSearch()->selectedText(), "fish & chips");
  QTest::keyClicks(b.Search().EdSearch(), "beta words");
  EXPECT_EQ(b.Search().EdSearch()->text(), "beta words");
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
  b.Search().BtnGoClick();
  ASSERT_EQ(engines().size(), 2);
  // In the test screen the work area ends at y 1040, and the bar sits right above it.
  ASSERT_EQ(b.y(), 1040 - b.height());  // the bottom of the work area
  const int menuHeight = b.Search().PMnSearchEngines()->sizeHint().height();
  const QPoint at = b.menuPosition(b.Search().PMnSearchEngines(), b.Search().BtnGo());
  // The menu's top is the bar's top plus the y of "GO" minus the menu height, so its bottom edge
  // meets the top of "GO".
  EXPECT_EQ(at, QPoint(b.Search().BtnGo()->x(), b.y() + b.Search().BtnGo()->y() - menuHeight));
  EXPECT_LT(at.y() + menuHeight, b.y() + b.Search().EdSearch()->y() + 1) << "the field stays uncovered";
  b.Search().PMnSearchEngines()->hide();
  b.CloseSearchField();
  // The channel menu follows the same rule, relative to the menu picture.
  EXPECT_EQ(b.menuPosition(b.PMnSubscribers, b.ImgMenu).y(),
            b.y() + b.ImgMenu->y() - b.PMnSubscribers->sizeHint().height());

  b.BtnUpClick();
  // After the move the bar is at y 0, so the expected point is just the bottom-left corner of
  // "GO".
  EXPECT_EQ(b.menuPosition(b.Search().PMnSearchEngines(), b.Search().BtnGo()), QPoint(b.Search().BtnGo()->x(), b.Search().BtnGo()->y() + b.Search().BtnGo()->height()));
  EXPECT_EQ(b.menuPosition(b.PMnSubscribers, b.ImgMenu).y(), b.ImgMenu->y() + b.ImgMenu->height());
}

// The own browser window sits beside the bar: with the bar at the bottom of
// the work area it reaches from the top of the screen to the bar's top.
TEST_F(SearchFieldTest, TheOwnBrowserWindowEndsAtABarAtTheBottom) {
  provider("Town News", kTwoEngines);
  setViewingOption("Ticker Position", "Bottom");
  setViewingOption("Ticker Text Size", "Jumbo");
  TFmMain& b = start();
  // A Jumbo ticker at the bottom gives a 74 pixel bar from y 966 to 1040.
  ASSERT_EQ(b.geometry(), QRect(0, 1040 - 74, 1920, 74));
  b.OpenInBrowser("https://one.example/");
  ASSERT_TRUE(peers.browser.geometry);
  // The browser runs from the top of the screen down to the bar's top, 1040 - 74 = 966 pixels.
  EXPECT_EQ(*peers.browser.geometry, (layout::Rect{0, 0, 1920, 1040 - 74}));
  b.BtnUpClick();
  b.OpenInBrowser("https://one.example/");
  // With the bar at the top the browser starts below it, at y 74, and reaches the foot of the
  // screen: 1080 - 74 = 1006 pixels.
  EXPECT_EQ(*peers.browser.geometry, (layout::Rect{0, 74, 1920, 1080 - 74}));
}

TEST_F(SearchFieldTest, TheChannelListNoticeClosesTheField) {
  provider("Town News", kTwoEngines);
  TFmMain& b = start();
  b.BtnSearchClick();
  // The message that the channel list changed closes an open field and brings the sponsor box
  // back.
  b.BarMessageReceived(BarMessage::ChannelListChanged);
  EXPECT_EQ(b.SearchTag(), 0);
  EXPECT_FALSE(b.ImgAdSponsor->isHidden());
}

TEST_F(SearchFieldTest, ThePageForAddingSubscribersComesFromThePlayersConfiguration) {
  provider("Town News", "[Browser Options]\r\nBrowser=Tavo Browser\r\n");
  const std::string program = platform.platform().programFolder.toStdString();
  TFmMain& b = start();
  b.BarMessageReceived(BarMessage::OpenAddSubscribersPage);
  // With no configured web site the page is the help file in the program folder.
  EXPECT_EQ(peers.browser.address,
            QString::fromStdString(program + "help/tavoplayer/tavoplayer-addsubs.html"));
  // The player's configuration is read again at each message, so a site written after start is
  // used at once.
  t.write("program/TavoPlayer.ini", "[Links]\r\nWeb Site=https://pages.tavo.example/\r\n");
  b.BarMessageReceived(BarMessage::OpenAddSubscribersPage);
  EXPECT_EQ(peers.browser.address, "https://pages.tavo.example/tavoplayer/tavoplayer-addsubs.html");
}

// The search field on its own, on a plain host widget: the words typed, "GO"
// and Enter, and the engine menu's choice.
class SearchFieldWidgetTest : public ::testing::Test {
 protected:
  SearchFieldWidgetTest() {
    // `write` returns the file's path, and dropping the file name leaves the channel folder with
    // its trailing separator.
    folder = t.write("Town News/!Tavo.ini", kTwoEngines);
    folder.erase(folder.size() - std::string("!Tavo.ini").size());
    host.resize(800, 60);
  }
  // The first argument of each `searchRequested` signal is the full address that was asked for.
  QStringList searches() const {
    QStringList list;
    for (const QList<QVariant>& args : requested) list << args.at(0).toString();
    return list;
  }

  tavo::test::TempFolder t;
  std::string folder;
  QWidget host;
  // The lambda reads `folder` at each call, so giving `folder` a new value changes the engines
  // used at the next "GO"; members are built in declaration order, so the host exists before the
  // field and the field before its signal spies.
  SearchField field{host, [this] { return folder; }};
  QSignalSpy requested{&field, &SearchField::searchRequested};
  QSignalSpy menuWanted{&field, &SearchField::engineMenuWanted};
};

TEST_F(SearchFieldWidgetTest, ItsControlsAreMadeOnFirstUseAtTheirPlacesOnTheHost) {
  QSignalSpy made(&field, &SearchField::controlsMade);
  EXPECT_EQ(field.EdSearch(), nullptr);
  EXPECT_EQ(field.BtnGo(), nullptr);
  EXPECT_EQ(field.PMnSearchEngines()->objectName(), "PMnSearchEngines");
  // `Open` gives the field's left itself, so with 250 the field lands at x 250 and "GO" at 250 +
  // 113 + 4 = 367, on tops 7 and 6.
  field.SetLefts(300, 420);
  field.SetTops(7, 6);
  host.show();
  field.Open(250);
  ASSERT_EQ(made.size(), 1);
  QLineEdit* edit = field.EdSearch();
  QPushButton* go = field.BtnGo();
  ASSERT_TRUE(edit && go);
  EXPECT_EQ(edit->objectName(), "EdSearch");
  EXPECT_EQ(go->objectName(), "BtnGo");
  EXPECT_EQ(edit->parentWidget(), &host);
  EXPECT_EQ(go->parentWidget(), &host);
  EXPECT_EQ(edit->geometry(), QRect(250, 7, 113, 18));
  EXPECT_EQ(go->pos(), QPoint(250 + 113 + 4, 6));
  EXPECT_TRUE(field.IsOpen());
  EXPECT_TRUE(edit->isVisible());
  EXPECT_TRUE(go->isVisible());

  field.Close();
  EXPECT_FALSE(field.IsOpen());
  EXPECT_TRUE(edit->isHidden());
  EXPECT_TRUE(go->isHidden());
  // Moving made controls uses the lefts from `SetLefts`, 300 and 420, and not the 250 passed to
  // `Open`.
  field.SetTops(9, 8);  // a new layout moves the made controls at once
  EXPECT_EQ(edit->pos(), QPoint(300, 9));
  EXPECT_EQ(go->pos(), QPoint(420, 8));
  field.Open(250);
  // `controlsMade` fires only on the first `Open`; a later one reuses the same controls.
  EXPECT_EQ(made.size(), 1) << "made once";
}

TEST_F(SearchFieldWidgetTest, TheTypedWordsGoToTheEngineChosenInTheMenu) {
  host.show();
  field.Open(10);
  QTest::keyClicks(field.EdSearch(), "fish & chips");
  QTest::keyClick(field.EdSearch(), Qt::Key_Return);
  EXPECT_EQ(menuWanted.size(), 0) << "Enter offers nothing before the first GO";

  QTest::mouseClick(field.BtnGo(), Qt::LeftButton);
  EXPECT_EQ(menuWanted.size(), 1);
  // With two engines "GO" only asks for the menu, and nothing is searched until an engine is
  // triggered.
  EXPECT_TRUE(requested.isEmpty()) << "two engines: GO only offers the menu";
  const QList<QAction*> engines = field.PMnSearchEngines()->actions();
  ASSERT_EQ(engines.size(), 2);
  EXPECT_EQ(engines[0]->text(), "Fish && Ships");
  EXPECT_TRUE(engines[0]->isChecked());

  engines[1]->trigger();
  // Triggering the second engine both sends the search and moves the check mark to it.
  EXPECT_EQ(searches(), QStringList{"https://two.example/search?lang=en&words=fish%20%26%20chips"});
  EXPECT_TRUE(engines[1]->isChecked());
  EXPECT_FALSE(engines[0]->isChecked());

  QTest::keyClick(field.EdSearch(), Qt::Key_Return);
  EXPECT_EQ(menuWanted.size(), 2) << "once GO has filled the menu, Enter offers it";
  // A key other than Enter sends no new menu request.
  field.EdSearchKeyDown(65);
  EXPECT_EQ(menuWanted.size(), 2) << "another key does nothing";
}

// The engines are those of the channel at the time of "GO": one engine
// searches at once, none does nothing.
TEST_F(SearchFieldWidgetTest, GoUsesTheEnginesOfTheChannelItIsClickedIn) {
  host.show();
  field.Open(10);
  field.EdSearch()->setText("cup final");
  field.BtnGoClick();
  ASSERT_EQ(menuWanted.size(), 1);

  // The field now reads a channel with one engine, so "GO" searches at once and asks for no menu.
  folder = t.write("Sports Club/!Tavo.ini",
                   "[Search Links]\r\nSearchName1=Scores\r\nSearchAction1=https://scores.example/?s\r\n");
  folder.erase(folder.size() - std::string("!Tavo.ini").size());
  field.BtnGoClick();
  EXPECT_EQ(menuWanted.size(), 1);
  EXPECT_EQ(searches(), QStringList{"https://scores.example/?s=cup%20final"});

  // A folder without a settings file empties the menu and sends neither signal.
  folder = t.mkdir("Quiet Channel");
  field.BtnGoClick();
  EXPECT_TRUE(field.PMnSearchEngines()->actions().isEmpty());
  EXPECT_EQ(menuWanted.size(), 1);
  EXPECT_EQ(requested.size(), 1);
}

TEST(LazyBrowserWindowTest, APluginThatCannotBeLoadedIsReportedEachTimeAndNothingOpens) {
  tavo::test::TempFolder t;
  const std::string notAPlugin = t.write("TavoBrowser.so", "not a library");
  // Both a missing file and a file that is not a library have to fail the same way.
  for (const QString& file : {QString::fromStdString(t / "missing/TavoBrowser.so"), QString::fromStdString(notAPlugin)}) {
    SCOPED_TRACE(file.toStdString());
    platform::testing::TestMessages messages("TavoPlayer");
    LazyBrowserWindow browser(messages, file);
    browser.setGeometry({0, 50, 800, 550});
    browser.setAddress("https://tavo.example/");
    browser.show();
    // Each `show` tries to load again and reports again, which gives two messages and still no
    // window.
    browser.show();
    EXPECT_EQ(browser.window(), nullptr);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].startsWith("The Tavo Browser could not be opened: "));
  }
  // The plugin's file name is joined to the folder, and a separator is added only when the folder
  // does not already end with one.
  EXPECT_EQ(LazyBrowserWindow::pluginBeside("/opt/tavo"), "/opt/tavo/TavoBrowser.so");
  EXPECT_EQ(LazyBrowserWindow::pluginBeside("/opt/tavo/"), "/opt/tavo/TavoBrowser.so");
}

}  // namespace
}  // namespace tavo::player::test
