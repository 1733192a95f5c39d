// SPDX-License-Identifier: Apache-2.0
// The player's whole object graph, as the program makes it, on the test
// platform: the bar's peers are wired, the picture windows are made by the
// first link that opens them, and a playlist's clip without the media plugin
// is told rather than opening an empty window.

#include <QToolButton>

#include "player/app/PlayerApplication.h"
#include "player/pictures/SetTopBar.h"
#include "player/slideshow/TFmSlideshow.h"
#include "player/thumbnails/TFmThumbViewer.h"
#include "tests/player/BarFixture.h"
#include "tests/player/PictureWindowFixture.h"

namespace tavo::player::test {
namespace {

using pictures::test::pictureBytes;

class PlayerApplicationTest : public BarFixture {
 protected:
  PlayerApplicationTest() {
    provider("Art Gallery",
             "[Buttons]\r\nButton1=Harbour\r\nAction1=Slideshow Harbour\r\nButton2=Shop\r\nAction2=Thumbnail Shop\r\n");
    setActiveSubscriber("Art Gallery");
    file("Art Gallery/Harbour/one.jpg", pictureBytes(40, 30, Qt::blue));
    file("Art Gallery/Harbour/Slideshow.ini", "[Images]\r\nImage1=one.jpg|One\r\n");
    file("Art Gallery/Shop/a.jpg", pictureBytes(40, 30, Qt::red));
    file("Art Gallery/Shop/Thumbnail.ini", "[Images]\r\nImage1=a.jpg|Prints|\r\n");
    app = std::make_unique<PlayerApplication>(platform.platform(),
                                              QStringList{QString::fromStdString("Path=" + presentation)},
                                              QString::fromStdString(presentation + "TavoPlayer"));
  }
  ~PlayerApplicationTest() override { app.reset(); }

  std::unique_ptr<PlayerApplication> app;
};

TEST_F(PlayerApplicationTest, TheBarReachesEveryWindowThroughItsPeers) {
  ASSERT_TRUE(app->start());
  const BarPeers& peers = app->bar().peers();
  EXPECT_NE(peers.slideshow, nullptr);
  EXPECT_NE(peers.thumbnails, nullptr);
  EXPECT_NE(peers.playlist, nullptr);
  EXPECT_NE(peers.video, nullptr);
  EXPECT_NE(peers.preferences, nullptr);
  EXPECT_NE(peers.setup, nullptr);
  // No browser plugin beside this program: pages open in the desktop's browser.
  EXPECT_EQ(peers.browser, nullptr);
  // The windows wait for their first use.
  EXPECT_EQ(app->slideshow(), nullptr);
  EXPECT_EQ(app->thumbnails(), nullptr);
  EXPECT_EQ(app->videoWindow(), nullptr);
}

TEST_F(PlayerApplicationTest, TheFirstLinkMakesThePictureWindowAndTheNextOneKeepsIt) {
  ASSERT_TRUE(app->start());
  TFmMain& bar = app->bar();
  ASSERT_GE(bar.Buttons.size(), 2u);
  bar.Buttons[0]->click();
  pictures::TFmSlideshow* slideshow = app->slideshow();
  ASSERT_NE(slideshow, nullptr);
  EXPECT_TRUE(slideshow->open());
  EXPECT_EQ(slideshow->geometry(), QRect(0, bar.height(), 1920, 1080 - bar.height()));
  bar.Buttons[1]->click();
  ASSERT_NE(app->thumbnails(), nullptr);
  EXPECT_TRUE(app->thumbnails()->isVisible());
  slideshow->top.BtnClose->click();
  EXPECT_FALSE(slideshow->open());
  bar.Buttons[0]->click();
  EXPECT_EQ(app->slideshow(), slideshow);  // made once, shown again
  EXPECT_TRUE(slideshow->open());
  EXPECT_TRUE(platform.messages.shown.empty()) << platform.messages.texts().join('\n').toStdString();
}

TEST_F(PlayerApplicationTest, AClipWithoutTheMediaPluginIsToldInsteadOfAVideoWindow) {
  file("Art Gallery/clip.webm", "not a clip");
  file("Art Gallery/Playlist.ini", "[Playlist]\r\n1=clip.webm\r\n");
  ASSERT_TRUE(app->start());
  TFmMain& bar = app->bar();
  ASSERT_FALSE(bar.BtnStartPlayList->isHidden());
  bar.BtnStartPlayList->click();
  // No media plugin beside this program: no video window, a message instead.
  EXPECT_EQ(app->videoWindow(), nullptr);
  ASSERT_EQ(platform.messages.shown.size(), 1u);
  EXPECT_TRUE(platform.messages.texts()[0].contains("media", Qt::CaseInsensitive))
      << platform.messages.texts()[0].toStdString();
}

}  // namespace
}  // namespace tavo::player::test
