// SPDX-License-Identifier: Apache-2.0
// Switching channels: from the channel menu, from a link, from the thumbnail
// viewer, and what a switch reloads.

#include <QMenu>
#include <QPixmap>

#include "player/bar/Glyphs.h"
#include "tests/player/BarFixture.h"

namespace tavo::player::test {
namespace {

// Two pictures are the same when their pixels are.
bool samePicture(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

// Builds a picture of one colour. It is used both to write the fixture's picture files and as the
// expected picture, because samePicture compares pixels and a fresh picture of the same size and
// colour matches one loaded back from a PNG.
QPixmap solid(QSize size, Qt::GlobalColor c) {
  QPixmap p(size);
  p.fill(c);
  return p;
}

// Sets up two channels. Town News has a red logo, a blue box, a box link to a document and one
// button. Sports Club names a box picture that is not there, has no logo, has a playlist, and has
// a second button that links back to Town News. The bar starts on Town News.
class ChannelSwitch : public BarFixture {
 protected:
  ChannelSwitch() {
    news = provider("Town News",
                    "[Sponsor Options]\r\n"
                    "Sponsor Logo Image=pics\\logo.png\r\nSponsor Logo Link=http://www.example.com/bank\r\n"
                    "Sponsor Box Image=box.png\r\nSponsor Box Link=Sponsor.html\r\n"
                    "[Buttons]\r\nButton1=Ferries\r\nAction1=ferry.txt\r\n");
    // The pics folder must exist before the logo is saved, because QPixmap::save fails rather than
    // creating folders.
    t.mkdir("Harbour Town/Town News/pics");
    solid({40, 40}, Qt::red).save(QString::fromStdString(news + "pics/logo.png"), "PNG");
    solid({120, 24}, Qt::blue).save(QString::fromStdString(news + "box.png"), "PNG");
    sports = provider("Sports Club",
                      "[Sponsor Options]\r\nSponsor Box Image=missing.png\r\nSponsor Box Link=http://www.example.com/club\r\n"
                      "[Buttons]\r\nButton1=Results\r\nAction1=results.txt\r\nButton2=News\r\nAction2=Subscriber Town News\r\n");
    // This playlist is why the start-playlist button shows once Sports Club is current.
    file("Sports Club/PlayList.ini", "[Playlist]\r\n1=Slideshow Match|00:30\r\n");
    setActiveSubscriber("Town News");
  }
  // Finds a channel menu entry by its tooltip, which holds the channel's name. It returns nullptr
  // when no entry has that name.
  QAction* entry(const QString& name) {
    for (QAction* e : bar->ChannelEntries())
      if (e->toolTip() == name) return e;
    return nullptr;
  }
  std::string news, sports;
};

// A switch from the menu loads the new channel's playlist but does not start it. Compare the
// thumbnail viewer's switch, which starts it.
TEST_F(ChannelSwitch, FromTheMenuReloadsEverythingButDoesNotStartThePlaylist) {
  TFmMain& b = start();
  // Both viewers are marked as visible first, so the checks below can see that the switch hides
  // them.
  peers.slideshow.visible = peers.thumbnails.visible = true;
  // Calls made while the bar starts are dropped, so only the switch's own calls are compared.
  peers.playlist.calls.clear();

  entry("Sports Club")->trigger();

  EXPECT_EQ(b.channels().SubscriberFolder(), sports);
  EXPECT_EQ(tickedChannel(), "Sports Club");
  EXPECT_EQ(activeSubscriber(), "Sports Club");
  EXPECT_FALSE(peers.slideshow.visible);
  EXPECT_FALSE(peers.thumbnails.visible);
  EXPECT_EQ(b.Buttons[0]->text(), "Results");
  EXPECT_EQ(b.Buttons[1]->toolTip(), "Subscriber Town News");
  EXPECT_FALSE(b.Buttons[1]->isHidden());
  EXPECT_FALSE(b.BtnStartPlayList->isHidden());  // this channel has a playlist
  // A running playlist of the old channel is stopped, the new one loaded.
  EXPECT_EQ(peers.playlist.calls, (QStringList{"stop", "load"}));
  EXPECT_EQ(peers.playlist.loadedFrom.back(), sports);
  EXPECT_EQ(b.SearchTag(), 0);
}

// The PlaylistMark argument makes the switch start the new playlist. No "stop" is expected because
// the calls list starts empty.
TEST_F(ChannelSwitch, FromTheThumbnailViewerStartsTheNewChannelsPlaylist) {
  TFmMain& b = start();
  peers.playlist.calls.clear();
  // A thumbnail caption's link: the set folder's name and the playlist mark.
  EXPECT_TRUE(b.ExecuteLink("Subscriber Sports Club", "Shop", PlaylistMark));
  EXPECT_EQ(b.channels().SubscriberFolder(), sports);
  EXPECT_EQ(tickedChannel(), "Sports Club");
  EXPECT_EQ(peers.playlist.calls, (QStringList{"load", "start"}));
}

// The menu is filled when it pops up, so a switch made before it was ever opened is still ticked.
TEST_F(ChannelSwitch, TheMenuListsTheChannelsWhenItOpensWithTheCurrentOneTicked) {
  TFmMain& b = start();
  // A switch before the menu was ever opened.
  EXPECT_TRUE(b.ExecuteLink("Subscriber Sports Club"));
  b.PMnSubscribers->popup(QPoint(0, 0));
  QStringList listed, ticked;
  for (QAction* a : b.PMnSubscribers->actions()) {
    // Only checkable actions are channel entries. Other menu items are skipped.
    if (!a->isCheckable()) continue;
    listed << a->toolTip();
    if (a->isChecked()) ticked << a->toolTip();
  }
  // The popup is closed again, so it does not stay open after the test.
  b.PMnSubscribers->hide();
  EXPECT_EQ(listed, (QStringList{"Sports Club", "Town News"}));
  EXPECT_EQ(ticked, QStringList{"Sports Club"});
}

TEST_F(ChannelSwitch, AMenuEntryWhoseFolderLostItsSettingsKeepsThePreviousChannel) {
  TFmMain& b = start();
  // Without its !Tavo.ini the folder is no channel. Its menu entry, built while the bar started,
  // is still there to trigger.
  std::remove((sports + "!Tavo.ini").c_str());
  peers.playlist.calls.clear();

  entry("Sports Club")->trigger();

  // The bar reports the missing channel and changes nothing: the shown channel, the ticked entry,
  // the active name, the playlist and the buttons all stay on Town News.
  EXPECT_EQ(platform.messages.texts(), QStringList{"Subscriber Sports Club does not exist"});
  EXPECT_EQ(b.channels().SubscriberFolder(), news);
  EXPECT_EQ(b.channels().currentName(), "Town News");
  EXPECT_EQ(tickedChannel(), "Town News");
  EXPECT_EQ(activeSubscriber(), "Town News");
  EXPECT_TRUE(peers.playlist.calls.isEmpty());
  EXPECT_EQ(b.Buttons[0]->text(), "Ferries");
}

// A missing or unnamed sponsor picture does not keep the previous channel's picture. The logo
// becomes empty and the box falls back to the built-in glyph, while the links still follow the new
// settings.
TEST_F(ChannelSwitch, AChannelWithoutSponsorPicturesShowsTheBuiltInBoxAndNoLogo) {
  TFmMain& b = start();
  EXPECT_TRUE(samePicture(b.ImgSponsorLogo->pixmap(), solid({40, 40}, Qt::red)));
  EXPECT_TRUE(samePicture(b.ImgAdSponsor->pixmap(), solid({120, 24}, Qt::blue)));
  EXPECT_EQ(b.ImgSponsorLogo->toolTip(), "http://www.example.com/bank");
  EXPECT_EQ(b.ImgAdSponsor->toolTip(), "Sponsor.html");

  entry("Sports Club")->trigger();  // names a missing box picture and no logo

  EXPECT_TRUE(b.ImgSponsorLogo->pixmap().isNull());
  EXPECT_TRUE(samePicture(b.ImgAdSponsor->pixmap(), glyphs::builtInSponsorBox()));
  EXPECT_EQ(b.ImgAdSponsor->toolTip(), "http://www.example.com/club");
  EXPECT_EQ(b.ImgSponsorLogo->toolTip(), "");

  // And back: the first channel's pictures return.
  ASSERT_TRUE(b.ExecuteLink(b.Buttons[1]->toolTip()));
  EXPECT_TRUE(samePicture(b.ImgSponsorLogo->pixmap(), solid({40, 40}, Qt::red)));
}

// A file that exists but holds no picture gets the same fallback as a missing one.
TEST_F(ChannelSwitch, APictureThatCannotBeReadCountsAsMissing) {
  file("Sports Club/missing.png", "not a picture");
  TFmMain& b = start();
  entry("Sports Club")->trigger();
  EXPECT_TRUE(samePicture(b.ImgAdSponsor->pixmap(), glyphs::builtInSponsorBox()));
}

// A picture is shown whatever its file name says: a PNG named as a JPEG, a
// BMP without a suffix.
TEST_F(ChannelSwitch, APictureWhoseNameDoesNotSayWhatItHoldsIsShown) {
  // These settings replace the ones from the constructor. Sports Club now names box.jpg, which
  // holds PNG data, and logo, which holds BMP data with no suffix.
  file("Sports Club/!Tavo.ini",
       "[Sponsor Options]\r\nSponsor Box Image=box.jpg\r\nSponsor Logo Image=logo\r\n");
  solid({120, 24}, Qt::green).save(QString::fromStdString(sports + "box.jpg"), "PNG");
  solid({40, 40}, Qt::yellow).save(QString::fromStdString(sports + "logo"), "BMP");
  TFmMain& b = start();
  entry("Sports Club")->trigger();
  EXPECT_TRUE(samePicture(b.ImgAdSponsor->pixmap(), solid({120, 24}, Qt::green)));
  EXPECT_TRUE(samePicture(b.ImgSponsorLogo->pixmap(), solid({40, 40}, Qt::yellow)));
}

// The box link "Sponsor.html" is matched to sponsor.HTML in the channel folder and opened by the
// shell. The logo's web link is opened by the shell too, in that order: box first, then logo.
TEST_F(ChannelSwitch, SponsorClicksOpenTheLinkOrTheDocumentInTheChannelFolder) {
  file("Town News/sponsor.HTML");
  TFmMain& b = start();
  b.ImgAdSponsorClick();
  b.ImgSponsorLogoClick();
  EXPECT_EQ(platform.shell.opened,
            (QStringList{QString::fromStdString(news + "sponsor.HTML"), "http://www.example.com/bank"}));

  // The same settings file is rewritten with a web box link and a browser option that is not
  // exactly "Default".
  provider("Town News", "[Sponsor Options]\r\nSponsor Box Link=http://www.example.com/\r\n"
                        "[Browser Options]\r\nBrowser=default\r\n");  // only exactly "Default" is the system's
  // The settings are read again without a switch, so the next click uses the new browser option.
  b.LoadSubscriberSettings();
  b.ImgAdSponsorClick();
  // Because the option is not exactly "Default", the link goes to the player's own browser instead
  // of the shell. The browser's geometry is checked as well.
  EXPECT_EQ(peers.browser.calls, QStringList{"show http://www.example.com/"});
  ASSERT_TRUE(peers.browser.geometry);
  EXPECT_EQ(*peers.browser.geometry, (layout::Rect{0, 50, 1920, 1030}));
}

}  // namespace
}  // namespace tavo::player::test
