// SPDX-License-Identifier: Apache-2.0
// The library of saved playlists on a temporary presentation: what a channel's
// playlist names, saving it into the library and bringing it into another
// channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/PresentationPath.h"
#include "creator/logic/PlaylistLibrary.h"
#include "format/Playlist.h"
#include "format/ProfileFile.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

namespace fs = std::filesystem;
using tavo::test::readFile;
using tavo::test::TempFolder;

// Takes a copy and sorts it, so lists gathered from directory walks can be compared without regard
// to order.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// A channel whose playlist names files of every kind, some outside it.
struct Channel {
  // Builds channel A inside Show/, beside channel B. Its playlist names a page in a different case
  // than on disk, a slideshow set, a subscriber channel, a web address, channel B's files, a
  // missing file, an absolute path, the setup and the video again in upper case. Its options and
  // synchronized text name further files.
  explicit Channel(TempFolder& t) : folder(t.path() + "Show/A/") {
    t.write("Show/A/Playlist.ini",
            "[Playlist]\n1=intro.avi\n2=Slideshow Beach|00:10\n3=Page.htm|00:05\n4=Subscriber B\n"
            "5=http://example.com/x.htm|00:05\n6=..\\B\\secret.doc|00:01\n7=missing.doc|00:01\n8=/etc/hosts|00:01\n"
            "9=TavoSetup\n10=INTRO.AVI\n"
            "[Playlist Options]\n1=Ticker Off,Media Controls FF Disabled,intro.txt\n3=,,..\\B\\other.txt\n"
            "[Other]\nkept=1\n");
    t.write("Show/A/intro.avi", "video");
    t.write("Show/A/intro.txt",
            "00:02|Hello||hot.htm\r\n00:04|pics\\banner.jpg|http://ad.example|\r\n00:06|q.htm|Open it?|\r\n"
            "00:08|../B/secret.doc|x|\r\n");
    t.write("Show/A/hot.htm", "hot");
    t.write("Show/A/pics/banner.jpg", "jpg");
    t.write("Show/A/q.htm", "q");
    t.write("Show/A/Beach/Slideshow.ini", "[Slideshow]\n");
    t.write("Show/A/Beach/one.jpg", "1");
    t.write("Show/A/page.htm", "page");
    t.write("Show/A/page_files/a.gif", "gif");
    // No item or line names this file, so it must never be saved.
    t.write("Show/A/unrelated.jpg", "not in the playlist");
    t.write("Show/B/secret.doc", "secret");
    t.write("Show/B/other.txt", "00:01|other||\r\n");
  }
  std::string folder;
};

TEST(PlaylistLibrary, BelongingsAreWhatTheItemsAndTheirLinesNameInsideTheChannel) {
  TempFolder t;
  Channel a(t);
  // Names are found without regard to case and listed as on disk; another
  // channel's files go under "Other Channels"; addresses, channels, the setup,
  // missing files and names leading out of the presentation are not taken.
  std::vector<std::string> saved;
  // Belongings are listed as paths with forward slashes. Page.htm is found as page.htm and brings
  // its page_files folder, INTRO.AVI adds nothing beside intro.avi, and the text files and the
  // lines of intro.txt add the rest.
  for (const PlaylistBelonging& b : playlistBelongings(a.folder)) saved.push_back(b.saved);
  EXPECT_EQ(sorted(saved), sorted({"intro.avi", "intro.txt", "hot.htm", "pics/banner.jpg", "q.htm", "Beach",
                                   "page.htm", "page_files", "Other Channels/B/secret.doc",
                                   "Other Channels/B/other.txt"}));
  // A channel folder without a playlist yields no belongings.
  EXPECT_TRUE(playlistBelongings(t.path() + "Show/None/").empty());
}

TEST(PlaylistLibrary, SavedInOneChannelAndChosenInAnotherItPlaysTheSame) {
  TempFolder t;
  Channel a(t);
  const std::string saved = t.path() + "Custom/Playlist/Tour";
  std::string error;
  ASSERT_TRUE(savePlaylistToLibrary(a.folder, saved, &error)) << error;
  EXPECT_EQ(readFile(saved + "/pics/banner.jpg"), "jpg");
  EXPECT_EQ(readFile(saved + "/page_files/a.gif"), "gif");
  // Channel B's secret.doc is saved only under Other Channels/B, never at the top of the saved
  // folder, and the unnamed file is left behind.
  EXPECT_FALSE(fs::exists(saved + "/unrelated.jpg"));
  EXPECT_FALSE(fs::exists(saved + "/secret.doc"));
  EXPECT_EQ(readFile(saved + "/Other Channels/B/secret.doc"), "secret");
  // Only the playlist's sections go into the saved Playlist.ini; the channel file's Other section
  // stays behind.
  EXPECT_FALSE(ProfileFile::load(saved + "/Playlist.ini").hasSection("Other"));  // only the playlist's sections

  const std::string b = t.path() + "Show/C/";
  // Channel C has its own !Tavo.ini, which the restore must leave as it was.
  t.write("Show/C/!Tavo.ini", "[Sponsor]\n");
  ASSERT_TRUE(restorePlaylistFromLibrary(saved, b, &error)) << error;
  const auto fromA = readPlaylist(a.folder, ReadMode::Player);
  const auto inB = readPlaylist(b, ReadMode::Player);
  ASSERT_EQ(inB.size(), fromA.size());
  // The same items, but that the names of channel B's files name their copies.
  auto copied = [](std::string name) {
    // Names of channel B's files start with the five characters ..\B\, which the saved playlist
    // replaces with Other Channels\B\. All other names are expected unchanged.
    return name.rfind("..\\B\\", 0) == 0 ? "Other Channels\\B\\" + name.substr(5) : name;
  };
  for (std::size_t i = 0; i < fromA.size(); ++i) {
    EXPECT_EQ(inB[i].item, copied(fromA[i].item));
    EXPECT_EQ(inB[i].playTime, fromA[i].playTime);
    // Items without options compare as default options, and the text file an option names gets the
    // same renaming.
    PlaylistOptions options = fromA[i].options.value_or(PlaylistOptions{});
    options.syncFileName = copied(options.syncFileName);
    EXPECT_EQ(inB[i].options.value_or(PlaylistOptions{}), options);
  }
  EXPECT_EQ(readFile(b + "Other Channels/B/secret.doc"), "secret");
  auto lines = readSyncLines(a.folder + "intro.txt");
  ASSERT_EQ(lines.size(), 4u);
  const auto linesInB = readSyncLines(b + "intro.txt");
  ASSERT_EQ(linesInB.size(), 4u);
  // The first three lines come over unchanged. The fourth, which named channel B's file with
  // forward slashes, now names the copy with backslashes.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(linesInB[i], lines[i]);
  EXPECT_EQ(linesInB[3].text, "Other Channels\\B\\secret.doc");
  EXPECT_EQ(readFile(b + "Beach/one.jpg"), "1");
  EXPECT_EQ(readFile(b + "!Tavo.ini"), "[Sponsor]\n");
}

// Names leading into another channel of the presentation are saved with
// their files and name the copies; hostile names are kept as written and
// nothing of theirs is copied.
TEST(PlaylistLibrary, OtherChannelsFilesAreSavedAndHostileNamesAreNot) {
  TempFolder t;
  t.write("outside.doc", "outside");
  t.write("Show/project.doc", "presentation's own");
  t.write("Show/A/own.doc", "own");
  t.write("Show/B/x.htm", "x");
  t.write("Show/B/x_files/p.gif", "gif");
  t.write("Show/B/sub/y.doc", "y");
  fs::create_symlink(t.path() + "outside.doc", t.path() + "Show/B/link.doc");
  struct Case {
    std::string stored;  // the item as the channel's playlist names it
    std::string saved;   // the item as the saved playlist names it
    std::string content; // what it plays once chosen for another channel; empty: nothing copied
  };
  const std::vector<Case> cases = {
      {"..\\B\\x.htm", "Other Channels\\B\\x.htm", "x"},
      {"../B/sub/y.doc", "Other Channels\\B\\sub\\y.doc", "y"},
      {"..\\b\\SUB\\Y.DOC", "Other Channels\\B\\sub\\y.doc", "y"},
      {"..\\A\\own.doc", "own.doc", "own"},
      {"own.doc", "own.doc", "own"},
      {"..\\..\\outside.doc", "..\\..\\outside.doc", ""},
      {"..\\B\\link.doc", "..\\B\\link.doc", ""},
      {"..\\project.doc", "..\\project.doc", ""},
      {t.path() + "Show/B/x.htm", t.path() + "Show/B/x.htm", ""},
      {"..\\B\\missing.doc", "..\\B\\missing.doc", ""},
  };
  std::string ini = "[Playlist]\n";
  // Item n gets key n and time 00:05, so the items come back in the order of the cases.
  for (std::size_t i = 0; i < cases.size(); ++i) ini += std::to_string(i + 1) + "=" + cases[i].stored + "|00:05\n";
  t.write("Show/A/Playlist.ini", ini);

  const std::string saved = t.path() + "Custom/Playlist/Mixed";
  std::string error;
  ASSERT_TRUE(savePlaylistToLibrary(t.path() + "Show/A/", saved, &error)) << error;
  std::vector<std::string> files;
  // Only regular files are collected, as generic paths relative to the saved folder, so any file
  // wrongly copied or skipped shows up in the comparison.
  for (const auto& e : fs::recursive_directory_iterator(saved))
    if (e.is_regular_file()) files.push_back(e.path().lexically_relative(saved).generic_string());
  // The saved folder holds the playlist, channel A's own file, and channel B's named files with
  // x.htm's companion folder. It holds nothing of the outside file, the link or the missing file.
  EXPECT_EQ(sorted(files), sorted({"Playlist.ini", "own.doc", "Other Channels/B/x.htm", "Other Channels/B/x_files/p.gif",
                                   "Other Channels/B/sub/y.doc"}));

  t.write("Show/C/!Tavo.ini", "");
  ASSERT_TRUE(restorePlaylistFromLibrary(saved, t.path() + "Show/C/", &error)) << error;
  const auto items = readPlaylist(t.path() + "Show/C/", ReadMode::Player);
  ASSERT_EQ(items.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].stored);
    EXPECT_EQ(items[i].item, cases[i].saved);
    EXPECT_EQ(items[i].playTime, "00:05");
    if (cases[i].content.empty()) continue;
    // Each item is resolved from channel C within Show/. The resolved file's folder must start
    // with Show/C, so every copied item plays from channel C's own copy.
    const auto played = resolveInside(t.path() + "Show/", t.path() + "Show/C/", items[i].item);
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(fs::path(*played).lexically_normal().parent_path().string().rfind(t.path() + "Show/C", 0), 0u);
    EXPECT_EQ(readFile(*played), cases[i].content);
  }
  // The companion folder of channel B's page was brought into channel C too.
  EXPECT_EQ(readFile(t.path() + "Show/C/Other Channels/B/x_files/p.gif"), "gif");
}

TEST(PlaylistLibrary, SavingUnderAnExistingNameReplacesItWhole) {
  TempFolder t;
  Channel a(t);
  const std::string saved = t.path() + "Custom/Playlist/Tour";
  t.write("Custom/Playlist/Tour/stale.jpg", "old");
  // A stale library entry of the same name, holding a file the new playlist does not name.
  t.write("Custom/Playlist/Tour/Playlist.ini", "[Playlist]\n1=stale.jpg|00:01\n");
  ASSERT_TRUE(savePlaylistToLibrary(a.folder, saved));
  // The old file is gone and the first item is now the channel's video, so the save replaced the
  // folder rather than merging into it.
  EXPECT_FALSE(fs::exists(saved + "/stale.jpg"));
  EXPECT_EQ(ProfileFile::load(saved + "/Playlist.ini").readString("Playlist", "1", ""), "intro.avi");
  // Nothing of the work is left beside it.
  std::vector<std::string> library;
  for (const auto& e : fs::directory_iterator(t.path() + "Custom/Playlist")) library.push_back(e.path().filename().string());
  // The library holds only Tour afterwards, so no working folder is left beside it.
  EXPECT_EQ(library, std::vector<std::string>{"Tour"});
}

TEST(PlaylistLibrary, ChoosingReplacesFilesOfAnotherLetterCaseAndSkipsLinks) {
  TempFolder t;
  t.write("Custom/Playlist/Tour/Playlist.ini", "[Playlist]\n1=Logo.jpg|00:03\n");
  t.write("Custom/Playlist/Tour/Logo.jpg", "new");
  // A symbolic link inside the saved playlist, which must not be brought into the channel.
  fs::create_symlink("/etc", t.path() + "Custom/Playlist/Tour/etc");
  t.write("Show/A/logo.jpg", "old");
  t.write("Show/A/playlist.ini", "[Playlist]\n1=old.htm\n");
  ASSERT_TRUE(restorePlaylistFromLibrary(t.path() + "Custom/Playlist/Tour", t.path() + "Show/A"));
  // The restore overwrote logo.jpg, which differs from Logo.jpg only in case, while keeping the
  // name on disk. The lower-case playlist.ini was then read as the channel's playlist, with the
  // new item.
  EXPECT_EQ(readFile(t.path() + "Show/A/logo.jpg"), "new");
  EXPECT_EQ(readPlaylist(t.path() + "Show/A", ReadMode::Player).at(0).item, "Logo.jpg");
  std::vector<std::string> names;  // no second logo or playlist file, no link
  for (const auto& e : fs::directory_iterator(t.path() + "Show/A")) names.push_back(e.path().filename().string());
  // Only the two lower-case files remain: no second logo, no second playlist file and no copy of
  // the link.
  EXPECT_EQ(sorted(names), sorted({"logo.jpg", "playlist.ini"}));
}

}  // namespace
}  // namespace tavo::creator
