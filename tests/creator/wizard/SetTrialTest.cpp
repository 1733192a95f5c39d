// SPDX-License-Identifier: Apache-2.0
// "Test" on the slideshow and thumbnail editors: the trial presentation the
// player is started on, read back the way the player reads it, and its removal.
#include <QCoreApplication>
#include <QLockFile>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/logic/SetTrial.h"
#include "creator/wizard/TFmStep2.h"
#include "creator/wizard/TFmStep3.h"
#include "format/Playlist.h"
#include "format/ProjectFile.h"
#include "format/SetFiles.h"
#include "player/logic/PlaylistRun.h"
#include "player/logic/PresentationDiscovery.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

class SetTrialTest : public CreatorFixture {
 protected:
  // Each test starts from a presentation named Show with one subscriber, A. A's folder gets an
  // empty !Tavo.ini, so the provider already has a folder on disk.
  SetTrialTest() {
    presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\n");
    t.write("area/Projects/Show/A/!Tavo.ini", "");
  }
  // Lays out one library set under area/Custom/<kindFolder>/<name>/. It writes the set's ini
  // (Slideshow.ini for the Slideshow kind, Thumbnail.ini for any other), an optional sync file,
  // and p1.jpg, whose text names the set so any copy of it can be traced back.
  void writeSet(const std::string& kindFolder, const std::string& name, const std::string& ini,
                const std::string& sync = {}) {
    const std::string folder = "area/Custom/" + kindFolder + "/" + name + "/";
    t.write(folder + (kindFolder == "Slideshow" ? "Slideshow.ini" : "Thumbnail.ini"), ini);
    // An empty sync writes no SyncEzy.txt at all, even where the ini's Filename key names one.
    if (!sync.empty()) t.write(folder + "SyncEzy.txt", sync);
    t.write(folder + "p1.jpg", "picture of " + name);
  }
  // Writes the settings before start and reopens the last presentation before openPage. The page
  // therefore opens on Show with its own section (for example CurSlideShow) already stored.
  template <typename Page>
  Page* openOn(const std::string& settingsLines) {
    writeSettings("[General]\r\nCurProject=Show\r\n" + settingsLines);
    start();
    session->reopenLastPresentation();
    return &openPage<Page>();
  }
  // The presentation folder the player was started on.
  std::string startedOn() const {
    // Only the most recent start counts, so after a second Test this names the second trial
    // folder.
    if (platform.shell.started.empty()) return {};
    const QStringList& arguments = platform.shell.started.back().arguments;
    // The player is expected to get just one argument, Path=<folder>. It is turned into a folder
    // the same way the player turns it, through pathArgumentFolder.
    if (arguments.size() != 1) return {};
    return player::pathArgumentFolder(arguments.front().toStdString());
  }
  // Trial presentations must lie below this cache folder of the test platform.
  std::string cache() { return platform.platform().cacheFolder.toStdString(); }
};

// A one-picture slideshow, captioned Sand, that takes its sync text from SyncEzy.txt.
const char* kBeach =
    "[Slideshow Options]\r\nFilename=SyncEzy.txt\r\nCycle Interval=00:07\r\n[Images]\r\nImage1=p1.jpg|Sand\r\n";

TEST_F(SetTrialTest, TestSavesTheSlideshowAndThePlayerFindsItAsTheOnlyPlaylistItemOfOneChannel) {
  writeSet("Slideshow", "Beach", kBeach, "Waves|\r\n");
  auto* page = openOn<TFmStep2>("[Step2]\r\nCurSlideShow=Beach\r\n");
  ASSERT_TRUE(page->BtnTest->isEnabled());
  page->Grid1->setCell(2, 1, "Sand at noon");  // not saved yet
  // The grid edit is still only on screen, so Test itself must save it to the library set before
  // it builds the trial.
  page->BtnTestClick();

  // A successful Test shows no message; joining them puts any text that did appear into the
  // failure output.
  EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join("\n").toStdString();
  ASSERT_EQ(platform.shell.started.size(), 1u);
  const std::string folder = startedOn();
  // The player program is the work area's FileSet/TavoPlayer, and it runs with the trial folder as
  // its working folder.
  EXPECT_EQ(platform.shell.started[0].program.toStdString(), area + "FileSet/TavoPlayer");
  EXPECT_EQ(platform.shell.started[0].workingFolder.toStdString(), folder);
  EXPECT_TRUE(folder.starts_with(cache())) << folder;
  // The library set is saved first.
  EXPECT_EQ(readSlideshowSet(area + "Custom/Slideshow/Beach/", ReadMode::Editor).images.at(0).caption,
            "Sand at noon");

  // What the player finds there: exactly this presentation, with its playlist on and one channel.
  const PlayerSettings settings(RegistryRoots::inFolder(platform.settingsFolder().toStdString()));
  // The same lookup the player makes for a Path=<folder> command line; the trial must read as
  // exactly one presentation.
  const player::FoundPresentations found = player::findPresentations(
      {"Path=" + folder}, platform.platform().programFolder.toStdString(), folder, settings);
  ASSERT_EQ(found.folders.size(), 1u);
  // The trial's Project.ini has its playlist switched on.
  EXPECT_TRUE(project::readRunPlaylist(found.folders[0] + "Project.ini"));
  const player::Channels channels = player::loadChannels(found.folders, settings);
  // There is one channel, named after the set rather than after provider A.
  ASSERT_EQ(channels.names, std::vector<std::string>{"Beach"});
  const std::vector<PlaylistItem> items = readPlaylist(channels.folders[0], ReadMode::Player);
  ASSERT_EQ(items.size(), 1u);
  const player::playlist::ItemTiming timing = player::playlist::itemTiming(items[0]);
  // The single playlist item links to the set by kind and name.
  EXPECT_EQ(timing.link, "Slideshow Beach");
  EXPECT_FALSE(timing.hasPlayTime);  // the slideshow stays open until the author closes it
  // The set as the player reads it from the channel, with the picture beside it.
  const SlideshowSet shown = readSlideshowSet(channels.folders[0] + "Beach/", ReadMode::Player);
  ASSERT_EQ(shown.images.size(), 1u);
  EXPECT_EQ(shown.images[0].caption, "Sand at noon");
  // The sync line Waves| reaches the player without its trailing bar.
  EXPECT_EQ(shown.images[0].syncText, "Waves");
  EXPECT_EQ(read(channels.folders[0] + "Beach/p1.jpg"), "picture of Beach");

  // A second Test writes a fresh presentation: a player still showing the first keeps its files.
  page->BtnTestClick();
  // Each Test starts the player again.
  ASSERT_EQ(platform.shell.started.size(), 2u);
  EXPECT_NE(startedOn(), folder);
  // The first trial still holds its picture at <folder>Beach/Beach/p1.jpg, since the channel
  // folder Beach holds the set folder Beach.
  EXPECT_TRUE(fs::exists(folder + "Beach/Beach/p1.jpg"));
}

// Harbour links to Tours, and Tours links back to Harbour, to Beach, to a slideshow that does not
// exist and to a name that climbs out of the library.
TEST_F(SetTrialTest, AThumbnailSetTakesTheSetsItsCaptionsLinkToAlong) {
  writeSet("Slideshow", "Beach", kBeach);
  writeSet("Thumbnail", "Harbour",
           "[Thumbnail Options]\r\nTitle Caption=Views\r\n[Images]\r\nImage1=p1.jpg|Go|Thumbnail Tours\r\n");
  writeSet("Thumbnail", "Tours",
           "[Thumbnail Options]\r\n[Images]\r\nImage1=p1.jpg|Beach|Slideshow Beach\r\n"
           "Image2=p1.jpg|Back|Thumbnail Harbour\r\nImage3=p1.jpg|Gone|Slideshow Nowhere\r\n"
           "Image4=p1.jpg|Out|Slideshow ../../Projects\r\n");
  auto* page = openOn<TFmStep3>("[Step3]\r\nCurThumbnail=Harbour\r\n");
  page->BtnTestClick();
  // The channel is named after the thumbnail set being tested.
  const std::string channel = startedOn() + "Harbour/";
  // An empty start folder means nothing started, and the messages then say why.
  ASSERT_FALSE(startedOn().empty()) << messageTexts().join("\n").toStdString();
  EXPECT_EQ(readPlaylist(channel, ReadMode::Player).at(0).item, "Thumbnail Harbour");
  EXPECT_EQ(readThumbnailSet(channel + "Harbour/", ReadMode::Player).titleCaption, "Views");
  // Reached through two links, and back without going round for ever.
  EXPECT_TRUE(fs::exists(channel + "Tours/Thumbnail.ini"));
  EXPECT_TRUE(fs::exists(channel + "Beach/Slideshow.ini"));
  std::vector<std::string> inChannel;
  // The listing shows only the three real sets and two files. The missing and out-of-library links
  // copied nothing, and the Harbour–Tours loop copied each set once.
  for (const auto& entry : fs::directory_iterator(channel)) inChannel.push_back(entry.path().filename().string());
  std::sort(inChannel.begin(), inChannel.end());
  EXPECT_EQ(inChannel, (std::vector<std::string>{"!Tavo.ini", "Beach", "Harbour", "Playlist.ini", "Tours"}));
}

TEST_F(SetTrialTest, WithoutASetTestIsOffAndAPlayerThatCannotStartIsExplained) {
  writeSet("Slideshow", "Beach", kBeach);
  // An empty CurSlideShow opens the page with no set selected.
  auto* page = openOn<TFmStep2>("[Step2]\r\nCurSlideShow=\r\n");
  EXPECT_FALSE(page->BtnTest->isEnabled());
  page->BtnTestClick();
  EXPECT_TRUE(platform.shell.started.empty());

  // Choosing the first set and calling the change handler, as the combo box would, turns Test on.
  page->CBxSets->setCurrentIndex(0);
  page->CBxSetsChange();
  EXPECT_TRUE(page->BtnTest->isEnabled());
  // The test shell now fails every start. With no FileSet/TavoPlayer written, the one error
  // message names the program and says the file is missing.
  platform.shell.startResult = false;
  page->BtnTestClick();
  ASSERT_EQ(platform.messages.shown.size(), 1u);
  EXPECT_EQ(platform.messages.shown[0].kind, platform::testing::TestMessages::Kind::Error);
  EXPECT_EQ(platform.messages.shown[0].text.toStdString(),
            "TavoCreator could not start " + area + "FileSet/TavoPlayer: there is no such file.");
}

TEST_F(SetTrialTest, TrialsAreRemovedWhenTheCreatorEndsAndLeftoversOfACrashAtTheNextStart) {
  writeSet("Slideshow", "Beach", kBeach);
  // A run of a creator that crashed (its lock is gone), one of a creator still running, and a stranger.
  fs::create_directories(trialsFolder(cache()) + "run-99999999/1/Beach");
  const std::string alive = trialsFolder(cache()) + "run-424242/";
  fs::create_directories(alive);
  // Holding the lock makes run-424242 look like a creator still running, so startup must leave it.
  QLockFile held(QString::fromStdString(alive + "lock"));
  ASSERT_TRUE(held.tryLock(0));
  // A folder not named run-<pid> is not a trial run and stays.
  fs::create_directories(trialsFolder(cache()) + "keep me");

  // Opening the creator sweeps the trials folder before any Test.
  auto* page = openOn<TFmStep2>("[Step2]\r\nCurSlideShow=Beach\r\n");
  EXPECT_FALSE(fs::exists(trialsFolder(cache()) + "run-99999999"));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_TRUE(fs::exists(trialsFolder(cache()) + "keep me"));

  page->BtnTestClick();
  // This creator's trials go into a run folder named after its own process id.
  const std::string run = trialRunFolder(cache(), QCoreApplication::applicationPid());
  ASSERT_TRUE(startedOn().starts_with(run)) << startedOn();
  EXPECT_TRUE(fs::exists(startedOn() + "Project.ini"));
  // Ending the session removes its own run folder but not the other live run.
  session.reset();
  EXPECT_FALSE(fs::exists(run));
  EXPECT_TRUE(fs::exists(alive));
}

}  // namespace
}  // namespace tavo::creator::test
