// SPDX-License-Identifier: Apache-2.0
// Content updates on the bar: "Update Now" fetches the author's update from a
// real web server (nginx on 127.0.0.1) and the bar shows the new ticker line
// and channels without a restart; a copy on a CD never updates.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <chrono>
#include <functional>
#include <filesystem>

#include "platform/testing/TestPlatform.h"
#include "player/bar/TFmMain.h"
#include "player/bar/UpdateRunner.h"
#include "player/preferences/UpdatesPages.h"
#include "player/setup/TFmTavoSetup.h"
#include "player/setup/TFmUniversalUpdate.h"
#include "update/UpdateSettings.h"
#include "tests/player/RecordingPeers.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedEnv.h"
#include "tests/update/FeedFixture.h"
#include "tests/update/LocalWebServer.h"
#include "ticker/TQxScroller.h"

namespace tavo::player {
namespace {

namespace fs = std::filesystem;
using tavo::test::Author;
using tavo::test::LocalWebServer;
using tavo::test::ScopedEnv;
using tavo::test::TempFolder;

class BarUpdates : public ::testing::Test {
 protected:
  BarUpdates()
      : server(site / ""),
        author(site / "www/demo/", "http://127.0.0.1:" + std::to_string(server.port()) + "/demo/") {
    platform.setProgramFolder(QString::fromStdString(home.mkdir("program")));
    author.publish();
    fs::copy(author.presentation, home / "Demo", fs::copy_options::recursive);
    installed = home / "Demo/";
  }

  TFmMain& start() {
    bar = std::make_unique<TFmMain>(platform.platform(), QStringList{QString::fromStdString("Path=" + installed)});
    EXPECT_TRUE(bar->FormCreate());
    update::HttpOptions quick;
    quick.connectTimeoutSeconds = 2;
    quick.stallSeconds = 2;
    bar->Updates()->setHttpOptions(quick);
    return *bar;
  }

  // Runs "Update Now" and waits until its checks have ended.
  void updateNow(bool all) {
    QSignalSpy idle(bar->Updates(), &UpdateRunner::idle);
    bar->MChUpdateNowClick(all);
    ASSERT_TRUE(idle.wait(20000));
  }

  // Every text of the band; the lines not yet near the view are made here.
  QStringList tickerTexts() {
    QStringList out;
    auto& items = bar->Ticker->Items();
    for (int i = 0; i < items.Count(); ++i)
      if (!items.Items(i)->Text1().isEmpty()) out << items.Items(i)->Text1();
    return out;
  }

  ScopedEnv noProxy{"http_proxy", std::nullopt};
  TempFolder site;
  LocalWebServer server;
  Author author;
  TempFolder home;
  std::string installed;
  platform::testing::TestPlatform platform;
  std::unique_ptr<TFmMain> bar;
};

TEST_F(BarUpdates, UpdateNowShowsTheNewTickerLineAndChannelsWithoutARestart) {
  TFmMain& b = start();
  EXPECT_TRUE(tickerTexts().contains("First line"));
  EXPECT_EQ(b.channels().SubscriberNames(), (std::vector<std::string>{"News"}));

  author.area.write("Projects/Demo/News/Ticker.txt", "Fresh news from the harbour|http://n\r\n");
  author.area.write("Projects/Demo/Weather/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=Weather\r\n");
  author.publish();
  updateNow(false);

  const QStringList texts = tickerTexts();
  EXPECT_TRUE(texts.contains("Fresh news from the harbour")) << texts.join(" / ").toStdString();
  EXPECT_FALSE(texts.contains("First line"));
  EXPECT_EQ(b.channels().SubscriberNames(), (std::vector<std::string>{"News", "Weather"}));
  ASSERT_FALSE(platform.messages.shown.empty());
  EXPECT_TRUE(platform.messages.shown.back().text.contains("Updated to update")) << platform.messages.shown.back().text.toStdString();
  // The result is kept for the Preferences "Updates" page.
  UpdatesPages pages(platform.platform().registry.user, {installed}, b.channels().SubscriberFolders(), b.Updates());
  pages.load();
  EXPECT_EQ(pages.GrdUpdates->item(0, 0)->text(), "Demo");
  EXPECT_EQ(pages.GrdUpdates->item(0, 1)->text().toStdString(), author.feedAddress);
  EXPECT_TRUE(pages.GrdUpdates->item(0, 3)->text().startsWith("Updated to update"));

  // Nothing new: the bar stays as it is and says so.
  updateNow(false);
  EXPECT_TRUE(platform.messages.shown.back().text.contains("Up to date")) << platform.messages.shown.back().text.toStdString();
  EXPECT_TRUE(tickerTexts().contains("Fresh news from the harbour"));
}

TEST_F(BarUpdates, AHostThatIsDownLeavesTheBarAsItWasWithAClearStatus) {
  TFmMain& b = start();
  author.area.write("Projects/Demo/News/Ticker.txt", "Never seen\r\n");
  author.publish();
  server.stop();
  updateNow(true);
  EXPECT_TRUE(tickerTexts().contains("First line"));
  EXPECT_TRUE(platform.messages.shown.back().text.contains("could not be reached")) << platform.messages.shown.back().text.toStdString();
  EXPECT_EQ(b.channels().SubscriberNames(), (std::vector<std::string>{"News"}));
}

TEST_F(BarUpdates, ACopyOnACdNeverUpdates) {
  TFmMain& b = start();
  b.channels().setRunsFromCD(true);
  author.area.write("Projects/Demo/News/Ticker.txt", "Never seen\r\n");
  author.publish();
  const auto before = server.requests().size();
  b.MChUpdateNowClick(true);
  EXPECT_FALSE(b.Updates()->busy());
  EXPECT_EQ(server.requests().size(), before);
  EXPECT_TRUE(tickerTexts().contains("First line"));
  EXPECT_TRUE(platform.messages.shown.back().text.contains("CD")) << platform.messages.shown.back().text.toStdString();
}

TEST_F(BarUpdates, TheSetupStoresTheAnswersAndItsLastYesFetchesTheNewestUpdate) {
  ScopedEnv dataHome("XDG_DATA_HOME", home / "data");
  author.area.write("Projects/Demo/Project.ini", "[Project Info]\r\nPresentation Name=Demo\r\n"
                                                 "[Presentation Options]\r\nShowReasonsList=1\r\n");
  author.publish();  // the copy on the CD
  const std::string cd = home / "cd/Demo/";
  fs::create_directories(home / "cd");
  fs::copy(author.presentation, cd, fs::copy_options::recursive);
  home.write("cd/TavoPlayer", "program");
  author.area.write("Projects/Demo/News/Ticker.txt", "Published after the CD was made\r\n");
  author.publish();

  TFmTavoSetup f(platform.platform(), cd + "Project.ini", home / "cd/TavoPlayer");
  f.show();
  f.BtnReasonsYes->click();
  f.EdInstallPath->setText(QString::fromStdString(home / "Tavo Player/"));
  f.BtnNextClick();
  ASSERT_EQ(f.page(), setup::Page::AutoUpdate);
  f.RBtnAutoNo->setChecked(true);
  f.BtnNextClick();
  f.BtnNextClick();  // "&Install"
  ASSERT_EQ(f.page(), setup::Page::Complete) << platform.messages.texts().join("; ").toStdString();
  const update::ViewerChoices stored = update::readViewerChoices(platform.platform().registry.user);
  EXPECT_TRUE(stored.receiveUpdates);
  EXPECT_FALSE(stored.automatic);
  EXPECT_FALSE(stored.universal);
  f.BtnOK->click();
  ASSERT_EQ(f.page(), setup::Page::DownloadNew);
  f.BtnDownloadYes->click();
  EXPECT_EQ(tavo::test::readFile(home / "Tavo Player/Demo/News/Ticker.txt"), "Published after the CD was made\r\n");
  ASSERT_FALSE(platform.messages.shown.empty());
  EXPECT_TRUE(platform.messages.shown.back().text.contains("Updated to update"))
      << platform.messages.shown.back().text.toStdString();
}

TEST_F(BarUpdates, TheScheduledMomentChecksWithoutUpdateNow) {
  TFmMain& b = start();
  author.area.write("Projects/Demo/News/Ticker.txt", "Fetched at the scheduled moment|\r\n");
  author.publish();
  // A clock of the test's own, in UTC on a day at midnight, that runs on
  // with the real one from where the test sets it; the random source and the
  // time zone (UTC) are fixed too.
  struct Clock {
    std::int64_t base = 0;
    std::chrono::steady_clock::time_point setAt;
    void set(std::int64_t at) {
      base = at;
      setAt = std::chrono::steady_clock::now();
    }
    std::int64_t now() const {
      return base +
             std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - setAt).count();
    }
  } clock;
  const std::int64_t day = 20833LL * 86400;
  b.Updates()->setClock([&clock] { return clock.now(); });
  b.Updates()->setRandom([] { return 0.25; });
  b.Updates()->setLocalOffset([](std::int64_t) { return 0; });
  QSignalSpy checked(b.Updates(), &UpdateRunner::checked);

  // At 05:00 the viewer's range (06:00 to 08:00, daily) is widened to the
  // author's spread of three hours: a quarter into it is 06:45. The timer
  // wakes within the hour and looks again.
  clock.set(day + 5 * 3600);
  b.Updates()->schedule();
  const std::string folder = installed;
  EXPECT_EQ(update::readFeedState(platform.platform().registry.user, folder).nextCheck, day + 6 * 3600 + 45 * 60);
  EXPECT_EQ(b.Updates()->armedFor(), day + 6 * 3600);
  EXPECT_TRUE(checked.isEmpty());
  EXPECT_TRUE(tickerTexts().contains("First line"));

  // A second before the moment: the timer is armed for it and fires on its own.
  clock.set(day + 6 * 3600 + 45 * 60 - 1);
  b.Updates()->schedule();
  EXPECT_EQ(b.Updates()->armedFor(), day + 6 * 3600 + 45 * 60);
  ASSERT_TRUE(checked.wait(20000));
  EXPECT_FALSE(checked.front().at(2).toBool()) << "reported as a manual check";
  EXPECT_TRUE(tickerTexts().contains("Fetched at the scheduled moment")) << tickerTexts().join(" / ").toStdString();
  // No message box for a check nobody asked for; the next one is tomorrow, inside the range.
  EXPECT_TRUE(platform.messages.shown.empty()) << platform.messages.texts().join("; ").toStdString();
  const update::FeedState after = update::readFeedState(platform.platform().registry.user, folder);
  EXPECT_GE(after.lastCheck, day + 6 * 3600 + 45 * 60);
  EXPECT_GE(after.nextCheck, day + 86400 + 6 * 3600);
  EXPECT_LT(after.nextCheck, day + 86400 + 9 * 3600);
}

TEST_F(BarUpdates, AnUpdateCutShortIsPutRightWhenTheBarStarts) {
  // The states a crash or a kill leaves beside the installed presentation
  // "Demo" (old: "First line") while an update to the author's new edition
  // is built or swapped in; the bar started afterwards shows one edition whole.
  author.area.write("Projects/Demo/News/Ticker.txt", "Second edition|\r\n");
  author.publish();  // the author's folder holds the new edition and its list
  const std::string old = home / "old-edition", fresh = author.presentation;
  fs::copy(installed, old, fs::copy_options::recursive);
  const std::string staging = home / ".Demo.update-new", aside = home / ".Demo.update-old";
  auto copy = [](const std::string& from, const std::string& to, bool withList) {
    fs::copy(from, to, fs::copy_options::recursive);
    if (!withList) fs::remove(fs::path(to) / update::kInstalledManifestName);
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* shows;
  } cases[] = {
      {"killed while the new folder was built (no list in it yet)",
       [&] {
         copy(old, installed, true);
         copy(fresh, staging, false);
       },
       "First line"},
      {"killed after the exchange, before the old folder was removed",
       [&] {
         copy(fresh, installed, true);
         copy(old, staging, true);
       },
       "Second edition"},
      {"killed between the two renames: the old folder aside, the new one complete",
       [&] {
         copy(old, aside, true);
         copy(fresh, staging, true);
       },
       "Second edition"},
      {"the old folder aside and no complete new one",
       [&] {
         copy(old, aside, true);
         copy(fresh, staging, false);
       },
       "First line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& f : {installed, staging, aside}) fs::remove_all(f);
    c.make();
    TFmMain& b = start();
    EXPECT_TRUE(tickerTexts().contains(c.shows)) << tickerTexts().join(" / ").toStdString();
    EXPECT_EQ(b.channels().SubscriberNames(), (std::vector<std::string>{"News"}));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(aside));
    // Whole: exactly the files of one edition, with that edition's list.
    const std::string edition = c.shows == std::string("First line") ? old : fresh;
    EXPECT_EQ(tavo::test::tree(installed), tavo::test::tree(edition));
    EXPECT_EQ(tavo::test::readFile((fs::path(installed) / update::kInstalledManifestName).string()),
              tavo::test::readFile((fs::path(edition) / update::kInstalledManifestName).string()));
    bar.reset();
  }
}

TEST_F(BarUpdates, AnUpdateLeavesAPlayingVideoTheOpenSlideshowAndThePlaylistRunning) {
  // The bar's other windows as stand-ins that note what they are told: a
  // clip is playing, a slideshow is open, the playlist runs.
  test::RecordingSlideshow slideshow;
  test::RecordingThumbnails thumbnails;
  test::RecordingVideo video;
  test::RecordingPlaylist playlist;
  bar = std::make_unique<TFmMain>(platform.platform(), QStringList{QString::fromStdString("Path=" + installed)});
  bar->setPeers(BarPeers{&slideshow, &thumbnails, nullptr, nullptr, nullptr, &playlist, &video});
  ASSERT_TRUE(bar->FormCreate());
  bar->ShowPlaylistControls();  // as the runner does when its playlist starts
  slideshow.visible = thumbnails.visible = video.visible = true;
  slideshow.calls.clear();
  thumbnails.calls.clear();
  video.calls.clear();
  playlist.calls.clear();

  author.area.write("Projects/Demo/News/Ticker.txt", "While the clip plays|\r\n");
  author.area.write("Projects/Demo/News/PlayList.ini", "[Playlist]\r\n");
  author.publish();
  updateNow(false);
  EXPECT_TRUE(tickerTexts().contains("While the clip plays")) << tickerTexts().join(" / ").toStdString();
  // None of them was closed, stopped, restarted or given new files.
  EXPECT_TRUE(slideshow.calls.isEmpty()) << slideshow.calls.join(", ").toStdString();
  EXPECT_TRUE(thumbnails.calls.isEmpty()) << thumbnails.calls.join(", ").toStdString();
  EXPECT_TRUE(video.calls.isEmpty()) << video.calls.join(", ").toStdString();
  EXPECT_TRUE(playlist.calls.isEmpty()) << playlist.calls.join(", ").toStdString();
  EXPECT_TRUE(slideshow.visible && thumbnails.visible && video.visible);
  // The running playlist keeps its controls.
  EXPECT_FALSE(bar->BtnStopPlaylist->isHidden());
  EXPECT_TRUE(bar->BtnStartPlayList->isHidden());

  // Stopped, the next update of the channel has its playlist read again, so Play plays the new one.
  bar->ShowPlayButton();
  author.area.write("Projects/Demo/News/PlayList.ini", "[Playlist]\r\nItem1=clip.webm\r\n");
  author.publish();
  updateNow(false);
  EXPECT_EQ(playlist.calls, QStringList{"load"});
  ASSERT_FALSE(playlist.loadedFrom.empty());
  EXPECT_EQ(playlist.loadedFrom.back(), bar->channels().SubscriberFolder());
  EXPECT_TRUE(video.calls.isEmpty()) << video.calls.join(", ").toStdString();
}

TEST_F(BarUpdates, TheViewersChoicesAreKeptAndTheUpdatesPageChecksWithinTheLimit) {
  TFmMain& b = start();
  const Registry& user = platform.platform().registry.user;
  // The Universal Update window: a range and a basis, kept when it closes with OK.
  {
    TFmUniversalUpdate window;
    window.load(user);
    EXPECT_EQ(window.TimeFrom->time(), QTime(6, 0));
    EXPECT_EQ(window.CBxBasis->currentText(), "Daily");
    window.TimeFrom->setTime(QTime(22, 30));
    window.TimeTo->setTime(QTime(1, 15));
    window.CBxBasis->setCurrentText("Weekly");
    window.save(user);
  }
  update::ViewerChoices c = update::readViewerChoices(user);
  EXPECT_EQ(c.window.fromMinute, 22 * 60 + 30);
  EXPECT_EQ(c.window.toMinute, 75);
  EXPECT_EQ(c.window.period, update::Period::Weekly);

  // Preferences shows them, and keeps a download limit of 1 MB.
  UpdatesPages pages(user, {installed}, b.channels().SubscriberFolders(), b.Updates());
  pages.load();
  EXPECT_EQ(pages.TmUpdateFrom->time(), QTime(22, 30));
  EXPECT_EQ(pages.CBxUpdateBasis->currentText(), "Weekly");
  pages.EdDownloadLimit->setValue(1);
  pages.save();
  EXPECT_EQ(update::readViewerChoices(user).limitMegabytes, 1u);
  // "Download Options": each channel with the space it takes.
  pages.LoadDiskSpace();
  ASSERT_EQ(pages.GrdDiskSpace->rowCount(), 1);
  EXPECT_EQ(pages.GrdDiskSpace->item(0, 0)->text(), "News");
  EXPECT_FALSE(pages.GrdDiskSpace->item(0, 1)->text().isEmpty());

  // "Check Now": an update larger than the limit is refused and said so on the page.
  author.area.write("Projects/Demo/News/big.bin", std::string(3 << 20, 'b'));
  author.publish();
  QSignalSpy idle(b.Updates(), &UpdateRunner::idle);
  pages.GrdUpdates->setCurrentCell(0, 0);
  pages.BtnCheckNowClick();
  ASSERT_TRUE(idle.wait(20000));
  EXPECT_TRUE(pages.GrdUpdates->item(0, 3)->text().contains("download limit"))
      << pages.GrdUpdates->item(0, 3)->text().toStdString();
  EXPECT_NE(pages.GrdUpdates->item(0, 2)->text(), "never");
  EXPECT_FALSE(fs::exists(installed + "News/big.bin"));
  // Without the limit the same button brings it.
  pages.EdDownloadLimit->setValue(0);
  pages.save();
  pages.BtnCheckNowClick();
  ASSERT_TRUE(idle.wait(20000));
  EXPECT_TRUE(pages.GrdUpdates->item(0, 3)->text().startsWith("Updated to update"))
      << pages.GrdUpdates->item(0, 3)->text().toStdString();
  EXPECT_TRUE(fs::exists(installed + "News/big.bin"));
}

}  // namespace
}  // namespace tavo::player
