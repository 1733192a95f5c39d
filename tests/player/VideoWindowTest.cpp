// SPDX-License-Identifier: Apache-2.0
// The video window on media the project makes itself (scripts/make-test-media.sh):
// sizing to the picture, MP3 without the picture area, sound off, back 10
// seconds, double rate, a file that cannot be played, and a due "http" line
// reaching the bar's question prompt and its link. Playback is asynchronous:
// the tests wait for the player's own events, with a time limit.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>

#include "player/bar/PlaylistRunner.h"
#include "media/QtMediaEngine.h"
#include "player/video/TFmVideoPlayerSmall.h"
#include "ticker/TQxScroller.h"
#include "tests/player/BarFixture.h"

namespace tavo::player::test {
namespace {

constexpr int kWaitMs = 15000;

bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }

// The generated media, made once in the build folder and kept there.
class Media {
 public:
  static const std::string& folder() {
    static Media media;
    return media.folder_;
  }
  static bool available() { return !folder().empty(); }

 private:
  Media() {
    const std::string out = std::string(QT_TESTCASE_BUILDDIR) + "/test-media/";
    QProcess make;
    make.start("bash", {QString(QT_TESTCASE_SOURCEDIR) + "/../../scripts/make-test-media.sh",
                        QString::fromStdString(out), "8", "320x240"});
    if (make.waitForFinished(120000) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0)
      folder_ = out;
  }
  std::string folder_;
};

class VideoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Media::available()) GTEST_SKIP() << "no test media (ffmpeg missing?)";
    window.setMainWindow([this](BarMessage m) {
      notices.push_back(m);
      return 0;
    });
  }
  // Starts a file of the media folder and waits until it has opened.
  void play(const std::string& file, bool sound = true, const std::string& sync = {}) {
    window.startItem({file, sync, Media::folder(), sound});
    ASSERT_TRUE(waitFor([&] { return window.Opened; })) << file;
  }

  media::QtMediaFactory media;
  TFmVideoPlayerSmall window{media};
  std::vector<BarMessage> notices;
};

TEST_F(VideoWindow, SizesItselfToTheVideoAndCentresOnTheScreen) {
  EXPECT_FALSE(window.engine());  // nothing of the media back end before the first start
  play("clip.webm");
  EXPECT_EQ(window.windowTitle(), "Tavo Player");
  EXPECT_TRUE(window.FurtherDisplay);
  ASSERT_TRUE(window.videoArea());
  EXPECT_EQ(window.videoArea()->size(), QSize(320, 240));
  const QRect screen = window.screen()->availableGeometry();
  const QPoint centre = window.frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(centre.y() - screen.center().y()), 1);
  EXPECT_TRUE(waitFor([&] { return window.engine()->state() == media::MediaEngine::State::Playing; }));
  EXPECT_GE(window.firstFrameMs(), 0);
}

TEST_F(VideoWindow, AnMp3PlaysWithoutThePictureAreaInAWindowShrunkToItsControls) {
  play("tone.mp3");
  EXPECT_FALSE(window.FurtherDisplay);
  EXPECT_TRUE(window.videoArea()->isHidden());
  EXPECT_LT(window.height(), TFmVideoPlayerSmall::kDesignSize.height());
  EXPECT_TRUE(waitFor([&] { return window.engine()->position() > 0; }));
}

TEST_F(VideoWindow, WithTheBarsSoundOffItPlaysSilently) {
  play("clip.mp4", false);
  EXPECT_TRUE(window.engine()->muted());
  EXPECT_EQ(window.engine()->volume(), 0.0f);
  play("clip.mp4", true);
  EXPECT_FALSE(window.engine()->muted());
  EXPECT_EQ(window.engine()->volume(), 1.0f);
}

TEST_F(VideoWindow, BackTenSecondsAtSixSecondsGoesToTheStartAndFastForwardSetsRateTwo) {
  play("clip.webm");
  window.doubleRate();
  window.doubleRate();
  EXPECT_EQ(window.engine()->rate(), 2.0);
  window.restart();
  media::MediaEngine* p = window.engine();
  EXPECT_EQ(p->rate(), 1.0);
  p->setPosition(6000);
  ASSERT_TRUE(waitFor([&] { return p->position() >= 5900; })) << p->position();
  ASSERT_LT(p->position(), 7000);
  window.backTenSeconds();
  EXPECT_TRUE(waitFor([&] { return p->position() < 1000; })) << p->position();
}

TEST_F(VideoWindow, AFileThatCannotBePlayedLeavesTheDesignSizeAndPlaysNothing) {
  tavo::test::TempFolder t;
  t.write("broken.mp4", std::string(4096, '\x5a'));
  bool failed = false;
  QObject::connect(&window, &TFmVideoPlayerSmall::failed, [&] { failed = true; });
  window.startItem({"broken.mp4", "", t.path(), true});
  EXPECT_TRUE(waitFor([&] { return failed; }));
  EXPECT_FALSE(window.Opened);
  EXPECT_EQ(window.size(), TFmVideoPlayerSmall::kDesignSize);
  EXPECT_NE(window.engine()->state(), media::MediaEngine::State::Playing);
  // The window says why instead of showing an empty picture.
  EXPECT_TRUE(window.LbFailure->isVisibleTo(&window));
  EXPECT_FALSE(window.videoArea()->isVisibleTo(&window));
  EXPECT_TRUE(window.LbFailure->text().contains("\u201Cbroken.mp4\u201D cannot be played"))
      << window.LbFailure->text().toStdString();

  failed = false;
  window.startItem({"missing.avi", "", t.path(), true});
  EXPECT_TRUE(failed);  // at once: there is nothing to open
  EXPECT_EQ(window.size(), TFmVideoPlayerSmall::kDesignSize);
  EXPECT_TRUE(window.LbFailure->text().contains("missing.avi")) << window.LbFailure->text().toStdString();
  EXPECT_TRUE(window.LbFailure->text().contains("no such file"));

  // The next clip that plays shows its picture, not the old message.
  play("clip.mp4");
  EXPECT_FALSE(window.LbFailure->isVisibleTo(&window));
  EXPECT_TRUE(window.videoArea()->isVisibleTo(&window));
}

// Each start is a fresh pipeline: a clip closed while it plays (as the runner's
// Stop does) starts again, picture and all, however often.
TEST_F(VideoWindow, AClipClosedWhilePlayingPlaysAgainAtTheNextStart) {
  // What a stopped pipeline still reports while it settles must not reach the next start.
  QStringList failures;
  QObject::connect(&window, &TFmVideoPlayerSmall::failed, [&](const QString& why) { failures << why; });
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    play("clip.mp4");
    EXPECT_TRUE(waitFor([&] { return window.firstFrameMs() >= 0; }));
    window.closeVideo();  // at once, while the pipeline is still starting
    EXPECT_NE(window.engine()->state(), media::MediaEngine::State::Playing);
  }
  EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
}

TEST_F(VideoWindow, ClosingByItsCloseBoxTellsTheBarOnlyWhenItWasActivated) {
  play("tone.wav");
  bool closed = false;
  QObject::connect(&window, &TFmVideoPlayerSmall::closed, [&] { closed = true; });
  window.Activated = true;
  window.close();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(window.Playing);
  EXPECT_EQ(notices, std::vector<BarMessage>{BarMessage::VideoNotice102});
  EXPECT_NE(window.engine()->state(), media::MediaEngine::State::Playing);

  notices.clear();
  play("tone.wav");
  window.Activated = true;
  window.closeVideo();  // the runner's close sends nothing
  EXPECT_TRUE(notices.empty());
}

// What reaches the screen: the clip's six colour bars, each in its sixth of the
// picture, as the window's own painting (straight into its back buffer) put
// them there, at the clip's size and in a window made smaller than the clip
// (converted at the shown size). A few samples down each bar; the moving
// marks of the pattern may cover some of them.
TEST_F(VideoWindow, TheClipsColourBarsReachTheWindowInPlaceAtItsSizeAndSmaller) {
  play("clip.mp4");
  ASSERT_TRUE(waitFor([&] { return window.firstFrameMs() >= 0; }));
  const int strip = window.height() - window.videoArea()->height();
  for (const QSize wanted : {QSize(320, 240), QSize(160, 120)}) {
    window.resize(wanted.width(), wanted.height() + strip);  // the strip may keep it wider
    QTest::qWait(200);  // a few more frames painted
    const QRect shown = window.videoArea()->geometry();
    // The picture keeps its shape, centred on black bands.
    QRect area(QPoint(0, 0), QSize(320, 240).scaled(shown.size(), Qt::KeepAspectRatio));
    area.moveCenter(shown.center());
    SCOPED_TRACE(::testing::Message() << area.width() << "x" << area.height() << " in " << shown.width() << "x"
                                      << shown.height());
    ASSERT_LE(area.height(), wanted.height());
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    struct Bar {
      const char* name;
      bool r, g, b;  // which channels are bright
    };
    const Bar bars[] = {{"red", 1, 0, 0},  {"green", 0, 1, 0},   {"yellow", 1, 1, 0},
                        {"blue", 0, 0, 1}, {"magenta", 1, 0, 1}, {"cyan", 0, 1, 1}};
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(bars[i].name);
      int matching = 0;
      QStringList seen;
      for (const double down : {0.15, 0.3, 0.5, 0.7, 0.9}) {
        const QColor c = shot.pixelColor(area.x() + (2 * i + 1) * area.width() / 12,
                                         area.y() + static_cast<int>(down * area.height()));
        const auto bright = [](int v, bool on) { return on ? v > 170 : v < 90; };
        if (bright(c.red(), bars[i].r) && bright(c.green(), bars[i].g) && bright(c.blue(), bars[i].b)) ++matching;
        seen << c.name();
      }
      EXPECT_GE(matching, 3) << seen.join(" ").toStdString();
    }
  }
}

// A file readied ahead opens at once, picture and all, when it is the one
// started; starting another file, closing and an explicit drop let it go, and
// nothing is readied while the window shows a file.
TEST_F(VideoWindow, APreparedFileStartsFromItsReadiedPipelineAndIsDroppedOtherwise) {
  const auto engine = [&] { return dynamic_cast<media::QtMediaEngine*>(window.engine()); };
  const playlist::VideoRequest clip{"clip.mp4", "", Media::folder(), true};
  window.prepare(clip);
  ASSERT_TRUE(engine());
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(engine()->preparedFile().endsWith("/clip.mp4")) << engine()->preparedFile().toStdString();
  ASSERT_TRUE(waitFor([&] { return engine()->preparedPicture(); }));
  EXPECT_NE(engine()->state(), media::MediaEngine::State::Playing);  // readied, not playing

  window.startItem(clip);
  EXPECT_TRUE(window.Opened);  // its picture was there: no wait for the pipeline
  EXPECT_EQ(window.videoArea()->size(), QSize(320, 240));
  EXPECT_TRUE(engine()->preparedFile().isEmpty());
  EXPECT_TRUE(waitFor([&] { return window.firstFrameMs() >= 0; }));
  EXPECT_TRUE(waitFor([&] { return engine()->position() > 0; }));

  window.prepare({"clip.webm", "", Media::folder(), true});  // the window shows a file
  EXPECT_TRUE(engine()->preparedFile().isEmpty());
  window.closeVideo();

  struct Case {
    const char* name;
    std::function<void()> then;
  };
  const Case cases[] = {
      {"another file started", [&] { play("clip.webm"); }},
      {"closed", [&] { window.closeVideo(); }},
      {"dropped", [&] { window.dropPrepared(); }},
      {"a file not in the folder", [&] { window.prepare({"../clip.mp4", "", Media::folder(), true}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.closeVideo();
    window.prepare(clip);
    ASSERT_FALSE(engine()->preparedFile().isEmpty());
    c.then();
    EXPECT_TRUE(engine()->preparedFile().isEmpty());
  }
}

// The position bar follows a clip readied ahead of its start (the usual case)
// as it follows one opened at the start, and seeks when the viewer uses it.
TEST_F(VideoWindow, ThePositionBarFollowsAndSeeksAReadiedClip) {
  auto* bar = window.findChild<QSlider*>("Tracker");
  ASSERT_TRUE(bar);
  for (const bool readied : {true, false}) {
    SCOPED_TRACE(readied ? "readied" : "opened at the start");
    const playlist::VideoRequest clip{readied ? "clip.mp4" : "clip.webm", "", Media::folder(), true};
    if (readied) {
      window.prepare(clip);
      ASSERT_TRUE(waitFor([&] { return dynamic_cast<media::QtMediaEngine*>(window.engine())->preparedPicture(); }));
    }
    window.startItem(clip);
    ASSERT_TRUE(waitFor([&] { return window.Opened; }));
    media::MediaEngine* p = window.engine();
    ASSERT_TRUE(waitFor([&] { return p->position() > 300 && p->duration() > 7000; }))
        << p->position() << " of " << p->duration();
    EXPECT_EQ(bar->maximum(), p->duration());
    ASSERT_TRUE(waitFor([&] { return bar->value() > 0; }));

    // Dragging the handle to 6 seconds and letting go seeks there.
    bar->setSliderDown(true);
    bar->setSliderPosition(6000);
    bar->setSliderDown(false);
    EXPECT_TRUE(waitFor([&] { return p->position() >= 5900; })) << p->position();
    // A click beside the handle pages back at once.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_TRUE(waitFor([&] { return p->position() < 5900; })) << p->position();
    window.closeVideo();
  }
}

// The bar with the real runner and video window, on a channel whose playlist
// holds the generated clip with a synchronized text file.
class VideoOnTheBar : public BarFixture {
 protected:
  void SetUp() override {
    if (!Media::available()) GTEST_SKIP() << "no test media (ffmpeg missing?)";
    news = provider("Town News", "[Sponsor Options]\r\nCaption Text=News\r\n");
    for (const char* f : {"clip.webm", "tone.mp3"})
      QFile::copy(QString::fromStdString(Media::folder() + f), QString::fromStdString(news + f));
    file("Town News/Playlist.ini",
         "[Playlist]\r\n1=clip.webm\r\n[Playlist Options]\r\n1=Ticker Off,Media Controls On,clip.txt\r\n");
    file("Town News/clip.txt", "00:00|Welcome aboard||\r\n00:01|http://example.org/offer|See the offer?|\r\n");
    bar = std::make_unique<TFmMain>(platform.platform(), QStringList{QString::fromStdString("Path=" + presentation)});
    window.setMainWindow([this](BarMessage m) { return bar->BarMessageReceived(m); });
    runner = std::make_unique<PlaylistRunner>(*bar, &window);
    QObject::connect(&window, &TFmVideoPlayerSmall::closed, runner.get(), &PlaylistRunner::videoClosed);
    QObject::connect(&window, &TFmVideoPlayerSmall::ended, runner.get(), &PlaylistRunner::videoEnded);
    QObject::connect(&window, &TFmVideoPlayerSmall::failed, runner.get(), &PlaylistRunner::videoEnded);
    BarPeers ports = peers.ports();
    ports.playlist = runner.get();
    ports.video = &window;
    bar->setPeers(ports);
    ASSERT_TRUE(bar->FormCreate());
    bar->show();
  }
  void TearDown() override {
    runner.reset();
  }

  std::string news;
  media::QtMediaFactory media;
  TFmVideoPlayerSmall window{media};
  std::unique_ptr<PlaylistRunner> runner;
};

TEST_F(VideoOnTheBar, ADueHttpLineShowsTheQuestionAndYesOpensItThroughTheBar) {
  bar->BtnStartPlayList->click();
  bar->BtnPlayPlaylist->click();
  ASSERT_TRUE(waitFor([&] { return window.Opened; }));
  EXPECT_FALSE(bar->isVisible());  // Ticker Off
  ASSERT_TRUE(waitFor([&] { return window.Panel1->isVisible(); }));
  EXPECT_EQ(window.LbQuestion->text(), "See the offer?");
  EXPECT_TRUE(bar->TimerQuestionPrompt->isActive());
  const QPoint at = window.mapFromGlobal(window.Panel1->pos());
  EXPECT_NEAR(at.x(), (window.width() - window.Panel1->width()) / 2, 1);
  EXPECT_NEAR(at.y(), (window.height() - window.Panel1->height()) / 2 - 20, 1);

  window.BtnYes->click();
  EXPECT_FALSE(window.Panel1->isVisible());
  ASSERT_FALSE(platform.shell.opened.isEmpty());
  EXPECT_EQ(platform.shell.opened.back(), "http://example.org/offer");
}

// A clip without a play time plays when its turn comes: its text line runs in
// the bar's ticker panel, and at its end the window closes, the ticker comes
// back and the next item opens.
TEST_F(VideoOnTheBar, AClipItemShowsItsTextInTheBarAndTheNextItemFollowsItsEnd) {
  file("Town News/Beach/Slideshow.ini", "[Slideshow]\r\n");
  file("Town News/Playlist.ini",
       "[Playlist]\r\n1=clip.webm\r\n2=Slideshow Beach|00:05\r\n"
       "[Playlist Options]\r\n1=Ticker On,Media Controls On,clip.txt\r\n");
  runner->loadPlaylist(news);
  bar->BtnStartPlayList->click();
  ASSERT_TRUE(waitFor([&] { return window.Opened; }));
  EXPECT_TRUE(bar->isVisible());
  ASSERT_TRUE(waitFor([&] { return bar->LbTicker->text() == "Welcome aboard"; })) << bar->LbTicker->text().toStdString();
  EXPECT_FALSE(bar->PnTicker->isHidden());
  EXPECT_TRUE(bar->Ticker->isHidden());
  EXPECT_FALSE(peers.slideshow.visible);
  EXPECT_FALSE(bar->TimerPlayList->isActive());

  window.engine()->setPosition(7000);  // towards its end
  ASSERT_TRUE(waitFor([&] { return peers.slideshow.visible; }));
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(bar->ShowsVideoText());
  EXPECT_TRUE(bar->PnTicker->isHidden());
  EXPECT_TRUE(bar->TimerPlayList->isActive());
  EXPECT_EQ(bar->TimerPlayList->interval(), 5000);
}

// The runner readies the channel's video item in the background (its timer's
// handler called here), and Play then plays that very pipeline; Stop and a
// channel switch let a readied file go.
TEST_F(VideoOnTheBar, TheRunnerReadiesTheCurrentVideoItemAndStopOrASwitchDropsIt) {
  const auto engine = [&] { return dynamic_cast<media::QtMediaEngine*>(window.engine()); };
  EXPECT_FALSE(engine());  // nothing of the media back end at start-up
  runner->prepareVideo();
  ASSERT_TRUE(engine());
  EXPECT_EQ(engine()->preparedFile(), QString::fromStdString(news + "clip.webm"));
  ASSERT_TRUE(waitFor([&] { return engine()->preparedPicture(); }));
  bar->BtnStartPlayList->click();
  bar->BtnPlayPlaylist->click();
  EXPECT_TRUE(window.Opened);  // at once, from the readied pipeline
  EXPECT_EQ(window.ItemFile, "clip.webm");
  EXPECT_TRUE(engine()->preparedFile().isEmpty());
  bar->BtnStopPlaylist->click();
  EXPECT_FALSE(window.isVisible());

  runner->prepareVideo();  // the clip is current again: a Play would play it
  ASSERT_FALSE(engine()->preparedFile().isEmpty());
  runner->stop();
  EXPECT_TRUE(engine()->preparedFile().isEmpty());

  runner->prepareVideo();
  ASSERT_FALSE(engine()->preparedFile().isEmpty());
  const std::string other = provider("Weather", "[Sponsor Options]\r\nCaption Text=Weather\r\n");
  file("Weather/Playlist.ini", "[Playlist]\r\n1=forecast.htm|00:10\r\n");
  runner->loadPlaylist(other);  // the bar activating the other channel
  EXPECT_TRUE(engine()->preparedFile().isEmpty());
  runner->prepareVideo();  // its item is no video
  EXPECT_TRUE(engine()->preparedFile().isEmpty());
}

TEST_F(VideoOnTheBar, ClosingTheVideoWindowByItsCloseBoxBringsTheHiddenBarBack) {
  bar->BtnStartPlayList->click();
  bar->BtnPlayPlaylist->click();
  ASSERT_FALSE(bar->isVisible());
  window.close();  // the close box
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(runner->run().videoMode());
  bar->BtnFFPlaylist->click();  // outside video mode: ends the run, nothing else
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tavo::player::test
