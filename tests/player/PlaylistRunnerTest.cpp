// SPDX-License-Identifier: Apache-2.0
// The runner on the real bar: its dispatcher, TimerPlayList, media controls
// and streaming ad, with the recording slideshow, thumbnail and video windows.
// Timer ticks are given by calling the runner's handler.

#include <QTimer>

#include "player/bar/PlaylistRunner.h"
#include "ticker/TQxScroller.h"
#include "tests/player/BarFixture.h"

namespace tavo::player::test {
namespace {

// Fixture with two providers: Town News has a streaming ad, a Beach slideshow, a Shop thumbnail
// folder and intro.avi, and Sports Club has its own playlist. Town News starts as the active
// subscriber, and each test writes its playlist with playlist() before startBar().
class RunnerOnTheBar : public BarFixture {
 protected:
  RunnerOnTheBar() {
    // news and sports keep the folders that provider() returns; later checks compare them with the
    // bar's SubscriberFolder() and the video request's subscriberFolder.
    news = provider("Town News",
                    "[Sponsor Options]\r\nCaption Text=News\r\nStreaming Ad Text=Adstream.txt\r\n");
    file("Town News/Adstream.txt", "Fresh fish at the harbour|\r\n");
    file("Town News/Beach/Slideshow.ini", "[Slideshow]\r\n");
    file("Town News/Shop/Thumbnail.ini", "[Thumbnails]\r\n");
    file("Town News/intro.avi");
    sports = provider("Sports Club", "[Sponsor Options]\r\nCaption Text=Sports\r\n");
    file("Sports Club/Cup/Slideshow.ini", "[Slideshow]\r\n");
    // Sports Club's first item runs for 00:20, so a switch to this list sets the playlist timer to
    // 20000 ms.
    file("Sports Club/Playlist.ini", "[Playlist]\r\n1=Slideshow Cup|00:20\r\n2=intro.avi\r\n");
    setActiveSubscriber("Town News");
  }
  // Each playlist line is "n=Item" or "n=Item|mm:ss"; an item with a time closes on the next tick.
  void playlist(const std::string& ini) { file("Town News/Playlist.ini", ini); }

  // The runner must be set as the playlist port before FormCreate(), so the bar sees it while
  // creating its controls. The bar must exist before the runner, which takes it by reference.
  TFmMain& startBar() {
    // The presentation folder reaches the bar as a "Path=" command-line argument.
    bar = std::make_unique<TFmMain>(platform.platform(), QStringList{QString::fromStdString("Path=" + presentation)});
    runner = std::make_unique<PlaylistRunner>(*bar, &peers.video);
    BarPeers ports = peers.ports();
    ports.playlist = runner.get();
    bar->setPeers(ports);
    EXPECT_TRUE(bar->FormCreate());
    bar->show();
    return *bar;
  }
  bool controlsShown() const {
    // The state of the media controls during a run: Stop and Fast Forward shown, Start hidden.
    return !bar->BtnStopPlaylist->isHidden() && !bar->BtnFFPlaylist->isHidden() && bar->BtnStartPlayList->isHidden();
  }
  // The ad counts as shown only when the sub-ticker is visible and its timer is running.
  bool streamingAdShown() const { return !bar->SubTicker->isHidden() && bar->TimerStreamingAd->isActive(); }
  // The channel entry of the subscriber menu with this name.
  QAction* entry(const QString& name) {
    // Matches the tooltip exactly and gives nullptr when no entry has that name.
    for (QAction* e : bar->ChannelEntries())
      if (e->toolTip() == name) return e;
    return nullptr;
  }

  // Created in startBar(), so it is null until a test starts the bar.
  std::unique_ptr<PlaylistRunner> runner;
  std::string news, sports;
};

// 00:30 is minutes and seconds, so the first item sets TimerPlayList to 30 × 1000 = 30000 ms. Stop
// closes the open item's window, stops the timer and brings the ad back.
TEST_F(RunnerOnTheBar, ThePlayButtonRunsTheSlideshowForItsTimeAndStopBringsBackTheStreamingAd) {
  playlist("[Playlist]\r\n1=Slideshow Beach|00:30\r\n2=Thumbnail Shop|01:00\r\n");
  TFmMain& b = startBar();
  ASSERT_TRUE(streamingAdShown());
  b.BtnStartPlayList->click();
  EXPECT_TRUE(controlsShown());
  EXPECT_TRUE(b.SubTicker->isHidden());
  EXPECT_FALSE(b.TimerStreamingAd->isActive());
  EXPECT_TRUE(peers.slideshow.visible);
  EXPECT_EQ(b.TimerPlayList->interval(), 30000);
  EXPECT_TRUE(b.TimerPlayList->isActive());

  b.BtnStopPlaylist->click();
  EXPECT_FALSE(peers.slideshow.visible);
  EXPECT_FALSE(b.TimerPlayList->isActive());
  EXPECT_FALSE(b.BtnStartPlayList->isHidden());
  EXPECT_TRUE(b.BtnStopPlaylist->isHidden());
  EXPECT_TRUE(streamingAdShown());
}

// Item 1 closes at the first tick and Thumbnail Shop opens with 01:00 = 60000 ms. The second tick
// finds no next item, so the timer stops, but the controls remain until Stop is pressed.
TEST_F(RunnerOnTheBar, TheTimedWindowClosesAndTheNextItemOpensAtTheTick) {
  playlist("[Playlist]\r\n1=Slideshow Beach|00:30\r\n2=Thumbnail Shop|01:00\r\n");
  TFmMain& b = startBar();
  b.BtnStartPlayList->click();
  runner->TimerPlayListTimer();
  EXPECT_FALSE(peers.slideshow.visible);
  EXPECT_TRUE(peers.thumbnails.visible);
  EXPECT_EQ(b.TimerPlayList->interval(), 60000);
  runner->TimerPlayListTimer();
  EXPECT_FALSE(peers.thumbnails.visible);
  EXPECT_FALSE(b.TimerPlayList->isActive());
  EXPECT_TRUE(controlsShown());  // until Stop
}

// The viewer clicks on the bar while a timed item shows: the item's own
// window still closes when its time is up, and the next item does not open
// over it; a window the viewer opened meanwhile is the viewer's.
TEST_F(RunnerOnTheBar, AClickDuringATimedItemLeavesTheItemsWindowToTheRunner) {
  file("Town News/menu.pdf");
  // Town News is registered again with a button bar: Button1 opens menu.pdf through the shell and
  // Button2 opens the Beach slideshow.
  provider("Town News",
           "[Sponsor Options]\r\nCaption Text=News\r\nStreaming Ad Text=Adstream.txt\r\n"
           "[Buttons]\r\nButton1=Menu\r\nAction1=menu.pdf\r\nButton2=Beach\r\nAction2=Slideshow Beach\r\n");
  playlist("[Playlist]\r\n1=Slideshow Beach|00:30\r\n2=Thumbnail Shop|01:00\r\n3=menu.pdf|00:05\r\n");
  TFmMain& b = startBar();
  b.BtnStartPlayList->click();
  ASSERT_TRUE(peers.slideshow.visible);
  b.Buttons[0]->click();  // the menu, while the slideshow runs
  QString link = "menu.pdf";
  bool execute = true;
  b.TickerHyperlinkClick(link, execute);  // and a ticker line
  // The button and the ticker link each hand menu.pdf to the shell, which gives two openings.
  ASSERT_EQ(platform.shell.opened.size(), 2);

  runner->TimerPlayListTimer();
  EXPECT_FALSE(peers.slideshow.visible) << "the slideshow of the item closes at its end";
  EXPECT_TRUE(peers.thumbnails.visible);

  // This slideshow is opened by the viewer while the Thumbnail item runs, so the next tick must
  // leave it open.
  b.Buttons[1]->click();  // the viewer opens a slideshow during the thumbnail item
  ASSERT_TRUE(peers.slideshow.visible);
  runner->TimerPlayListTimer();
  EXPECT_FALSE(peers.thumbnails.visible) << "the item's own window closes";
  EXPECT_TRUE(peers.slideshow.visible) << "the viewer's stays";
}

// A clip without a play time plays in the video window when its turn comes,
// and the next item opens only when it has ended.
TEST_F(RunnerOnTheBar, AClipWithoutPlayTimePlaysInTheVideoWindowUntilItEnds) {
  // The options line for item 2 reads "Ticker Off,Media Controls On,intro.txt". Its last field
  // reaches the video request as syncFileName.
  playlist(
      "[Playlist]\r\n1=Slideshow Beach|00:03\r\n2=intro.avi\r\n3=Thumbnail Shop|00:03\r\n"
      "[Playlist Options]\r\n2=Ticker Off,Media Controls On,intro.txt\r\n");
  TFmMain& b = startBar();
  b.BtnStartPlayList->click();
  // The first tick ends the slideshow and starts the untimed clip. The bar hides and the timer
  // stops, so the thumbnails wait until the clip ends.
  runner->TimerPlayListTimer();
  EXPECT_FALSE(peers.slideshow.visible);
  EXPECT_EQ(peers.video.calls, QStringList{"start intro.avi"});
  EXPECT_EQ(peers.video.request.syncFileName, "intro.txt");
  EXPECT_TRUE(platform.shell.opened.isEmpty()) << "not handed to the system's player";
  EXPECT_FALSE(b.isVisible());
  EXPECT_FALSE(b.TimerPlayList->isActive());
  EXPECT_FALSE(peers.thumbnails.visible);

  // The clip's end closes the video window, shows the bar again and opens item 3 with a 00:03 =
  // 3000 ms timer.
  runner->videoEnded();
  EXPECT_FALSE(peers.video.visible);
  EXPECT_TRUE(b.isVisible());
  EXPECT_TRUE(peers.thumbnails.visible);
  EXPECT_TRUE(controlsShown());
  EXPECT_EQ(b.TimerPlayList->interval(), 3000);
  EXPECT_TRUE(b.TimerPlayList->isActive());
}

// A subscriber switch during a run stops the timer and shows Start again, because Sports Club has
// a playlist of its own.
TEST_F(RunnerOnTheBar, ASwitchFromTheMenuStopsTheRunningPlaylist) {
  playlist("[Playlist]\r\n1=Slideshow Beach|00:30\r\n2=Thumbnail Shop|01:00\r\n");
  TFmMain& b = startBar();
  b.BtnStartPlayList->click();
  ASSERT_TRUE(b.TimerPlayList->isActive());

  // This stands for picking the channel entry from the subscriber menu; entry() finds it by its
  // tooltip.
  b.MChChangeSubscriberClick(SwitchSender::ChannelEntry, entry("Sports Club"));
  EXPECT_EQ(b.channels().SubscriberFolder(), sports);
  EXPECT_FALSE(b.TimerPlayList->isActive());
  EXPECT_FALSE(b.BtnStartPlayList->isHidden());  // Sports Club has a playlist of its own
  EXPECT_TRUE(b.BtnStopPlaylist->isHidden());
  // A stray tick starts nothing of the new channel's list.
  peers.slideshow.calls.clear();
  runner->TimerPlayListTimer();
  EXPECT_TRUE(peers.slideshow.calls.isEmpty());
  // After the switch, the run stays at index 0 of the new list.
  EXPECT_EQ(runner->run().currentIndex(), 0);
}

// Item 2 is a channel link. When the clip ends, the runner switches to Sports Club and starts that
// list at index 0: Slideshow Cup in sports + "Cup", with a 00:20 = 20000 ms timer.
TEST_F(RunnerOnTheBar, AChannelLinkInThePlaylistStartsTheNewChannelsListFromItsFirstItem) {
  playlist("[Playlist]\r\n1=intro.avi\r\n2=Subscriber Sports Club\r\n");
  TFmMain& b = startBar();
  b.BtnStartPlayList->click();
  runner->videoEnded();  // the clip's end: the channel link
  EXPECT_EQ(b.channels().SubscriberFolder(), sports);
  EXPECT_EQ(runner->run().currentIndex(), 0);
  EXPECT_TRUE(peers.slideshow.visible);  // Slideshow Cup
  EXPECT_EQ(peers.slideshow.folder, sports + "Cup");
  EXPECT_EQ(b.TimerPlayList->interval(), 20000);
  EXPECT_TRUE(b.TimerPlayList->isActive());
  EXPECT_TRUE(controlsShown());
}

// Only item 1 has options. "Media Controls FF Disabled" changes the FF tooltip and makes the
// button refuse, and mute, set before Start, arrives as soundOn false.
TEST_F(RunnerOnTheBar, TheClipsOptionsApplyToTheBarAndTheMediaControlsReachTheVideoWindow) {
  playlist(
      "[Playlist]\r\n1=intro.avi\r\n2=clip.mp4\r\n"
      "[Playlist Options]\r\n1=Ticker Off,Media Controls FF Disabled,intro.txt\r\n");
  TFmMain& b = startBar();
  b.BtnMuteClick();  // sound off
  b.BtnStartPlayList->click();  // the first clip plays at once, with its options
  EXPECT_FALSE(b.isVisible());
  EXPECT_EQ(b.BtnFFPlaylist->toolTip(), "Fast Forward Disabled During Sponsor Segment");
  EXPECT_EQ(peers.video.calls, QStringList{"start intro.avi"});
  EXPECT_EQ(peers.video.request.syncFileName, "intro.txt");
  EXPECT_EQ(peers.video.request.subscriberFolder, news);
  EXPECT_FALSE(peers.video.request.soundOn);
  // The click is refused, so the video peer gets no call.
  b.BtnFFPlaylist->click();  // refused
  EXPECT_EQ(peers.video.calls, QStringList{"start intro.avi"});

  // clip.mp4 has no options line, so the bar comes back and FF returns to its plain tooltip. The
  // first clip's "close" comes before "start clip.mp4".
  runner->videoEnded();  // its end: clip.mp4, without options
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(b.BtnFFPlaylist->toolTip(), "Fast Forward");
  // Each control maps to one video call: Play to "restart", FF to "double rate", Rewind to "back
  // 10 s" and Pause to "pause".
  b.BtnPlayPlaylist->click();
  b.BtnFFPlaylist->click();
  b.BtnRewindPlaylist->click();
  b.BtnPausePlaylist->click();
  EXPECT_EQ(peers.video.calls, (QStringList{"start intro.avi", "close", "start clip.mp4", "restart", "double rate",
                                            "back 10 s", "pause"}));

  // Stop closes the video window, shows the bar and shows Start again.
  b.BtnStopPlaylist->click();
  EXPECT_FALSE(peers.video.visible);
  EXPECT_TRUE(b.isVisible());
  EXPECT_FALSE(b.BtnStartPlayList->isHidden());
}

// With a set item, Play opens the item's own window again instead of calling the video window.
// PlaylistOpenWindow() then reports Thumbnails.
TEST_F(RunnerOnTheBar, PlayOnASetItemOpensItAgainInsteadOfTheVideoWindow) {
  playlist("[Playlist]\r\n1=Thumbnail Shop|01:00\r\n[Playlist Options]\r\n1=Ticker Off,Media Controls On,\r\n");
  TFmMain& b = startBar();
  b.BtnStartPlayList->click();
  // Closes the thumbnail window as the viewer would, before Play is pressed.
  peers.thumbnails.close();
  peers.thumbnails.calls.clear();
  b.BtnPlayPlaylist->click();
  EXPECT_TRUE(peers.thumbnails.visible);
  EXPECT_TRUE(peers.video.calls.isEmpty());
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(b.PlaylistOpenWindow(), PlaylistWindow::Thumbnails);
}

// While a slideshow item shows, Pause and Play reach the slideshow peer as "pause" and "resume
// cycle", not the video window.
TEST_F(RunnerOnTheBar, WhileTheSlideshowShowsPauseAndPlayGoToIt) {
  playlist("[Playlist]\r\n1=Slideshow Beach|00:30\r\n");
  TFmMain& b = startBar();
  b.BtnStartPlayList->click();
  peers.slideshow.calls.clear();
  b.BtnPausePlaylist->click();
  b.BtnPlayPlaylist->click();
  EXPECT_EQ(peers.slideshow.calls, (QStringList{"pause", "resume cycle"}));
  EXPECT_TRUE(peers.video.calls.isEmpty());
}

// Town News has no Playlist.ini here. Even a direct start() leaves both Start and Stop hidden.
TEST_F(RunnerOnTheBar, WithoutPlaylistTheStartButtonStaysHidden) {
  TFmMain& b = startBar();
  EXPECT_TRUE(b.BtnStartPlayList->isHidden());
  runner->start();
  EXPECT_TRUE(b.BtnStartPlayList->isHidden());
  EXPECT_TRUE(b.BtnStopPlaylist->isHidden());
}

}  // namespace
}  // namespace tavo::player::test
