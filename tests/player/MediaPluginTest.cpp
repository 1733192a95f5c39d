// SPDX-License-Identifier: Apache-2.0
// The media plugin seam: the player loads TavoMedia.so only when something is
// played; when it cannot, the user is told once per video request (a sound
// stays silent after one word), nothing crashes, and a Play that cannot show
// its window leaves video mode with the bar back on screen.

#include <gtest/gtest.h>

#include <QWidget>

#include "player/bar/LazyVideoWindow.h"
#include "common/media/MediaPluginLoader.h"
#include "player/bar/PlaylistRunner.h"
#include "common/media/MediaFactory.h"
#include "tests/player/BarFixture.h"

namespace tavo::player::test {
namespace {

using media::LazySoundPlayer;
using media::MediaEngine;
using media::MediaFactory;
using media::MediaPluginLoader;

const QString kStarts = "The Tavo media player could not be started: ";

TEST(MediaPluginLoaderTest, APluginThatCannotBeLoadedIsReportedForEachVideoButOnceForSounds) {
  tavo::test::TempFolder t;
  const std::string notAPlugin = t.write("TavoMedia.so", "not a library");
  for (const QString& file : {QString::fromStdString(t / "missing/TavoMedia.so"), QString::fromStdString(notAPlugin)}) {
    SCOPED_TRACE(file.toStdString());
    platform::testing::TestMessages messages("TavoPlayer");
    MediaPluginLoader loader(messages, file);
    LazySoundPlayer slideshowSound(loader), viewerSound(loader);
    bool ended = false;
    slideshowSound.onEnded = [&] { ended = true; };
    slideshowSound.open("/show/Beach/waves.wav");
    slideshowSound.play();
    slideshowSound.pause();
    slideshowSound.resume();
    viewerSound.open("/show/Shop/bell.wav");
    slideshowSound.open("/show/Beach/waves.wav");
    slideshowSound.close();
    EXPECT_EQ(slideshowSound.made(), nullptr);
    EXPECT_FALSE(ended);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(kStarts)) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].contains("The sound was not played."));

    EXPECT_EQ(loader.factory(MediaPluginLoader::Use::Video), nullptr);
    EXPECT_EQ(loader.factory(MediaPluginLoader::Use::Video), nullptr);
    ASSERT_EQ(messages.texts().size(), 3);
    EXPECT_TRUE(messages.texts()[2].startsWith(kStarts));
    EXPECT_TRUE(messages.texts()[2].contains("The video was not played."));
    EXPECT_TRUE(messages.texts()[2].contains("TavoMedia.so beside the program"));
  }
  EXPECT_EQ(MediaPluginLoader::pluginBeside("/opt/tavo"), "/opt/tavo/TavoMedia.so");
  EXPECT_EQ(MediaPluginLoader::pluginBeside("/opt/tavo/"), "/opt/tavo/TavoMedia.so");
}

// The plugin as built: it loads, and hands out sound players and engines whose
// picture area sits in the window they were made for.
TEST(MediaPluginLoaderTest, TheBuiltPluginMakesSoundPlayersAndEngines) {
  platform::testing::TestMessages messages("TavoPlayer");
  MediaPluginLoader loader(messages, TAVO_MEDIA_PLUGIN);
  MediaFactory* media = loader.factory(MediaPluginLoader::Use::Sound);
  ASSERT_NE(media, nullptr) << messages.texts().join("\n").toStdString();
  EXPECT_EQ(loader.factory(MediaPluginLoader::Use::Video), media);
  LazySoundPlayer sound(loader);
  sound.open("/nowhere/missing.wav");  // a file that cannot be played stays silent
  EXPECT_NE(sound.made(), nullptr);
  QWidget window;
  std::unique_ptr<MediaEngine> engine(media->createEngine(&window));
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->videoArea()->parentWidget(), &window);
  EXPECT_EQ(engine->state(), MediaEngine::State::Stopped);
  EXPECT_TRUE(messages.texts().isEmpty());
}

// Play on a "Ticker Off" video item with the plugin gone: the bar the item hid
// comes back, the runner is out of video mode, and the next Play tries again.
class MediaPluginOnTheBar : public BarFixture {};

TEST_F(MediaPluginOnTheBar, APlayWhoseVideoWindowCannotBeMadeBringsTheBarBack) {
  const std::string news = provider("Town News", "[Sponsor Options]\r\nCaption Text=News\r\n");
  file("Town News/intro.avi");
  file("Town News/Playlist.ini",
       "[Playlist]\r\n1=intro.avi|00:30\r\n[Playlist Options]\r\n1=Ticker Off,Media Controls On,\r\n");
  MediaPluginLoader loader(platform.messages, QString::fromStdString(t / "program/TavoMedia.so"));
  std::unique_ptr<PlaylistRunner> runner;
  int tries = 0;
  LazyVideoWindow video(
      [&](bool) -> VideoWindowPort* {
        ++tries;
        EXPECT_EQ(loader.factory(MediaPluginLoader::Use::Video), nullptr);
        return nullptr;
      },
      [&] { runner->videoClosed(); });
  bar = std::make_unique<TFmMain>(platform.platform(), QStringList{QString::fromStdString("Path=" + presentation)});
  runner = std::make_unique<PlaylistRunner>(*bar, &video);
  BarPeers ports = peers.ports();
  ports.playlist = runner.get();
  ports.video = &video;
  bar->setPeers(ports);
  ASSERT_TRUE(bar->FormCreate());
  bar->show();
  for (int play = 1; play <= 2; ++play) {
    SCOPED_TRACE(play);
    bar->BtnStartPlayList->click();
    bar->BtnPlayPlaylist->click();
    EXPECT_EQ(tries, play);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(runner->run().videoMode());
    EXPECT_FALSE(video.isVisible());
    ASSERT_EQ(platform.messages.texts().size(), play);
    EXPECT_TRUE(platform.messages.texts().back().startsWith(kStarts));
  }
  bar.reset();  // before the runner and the port it holds
}

}  // namespace
}  // namespace tavo::player::test
