// SPDX-License-Identifier: Apache-2.0
// The bar's channel state on its own: the active presentation and its
// "Project.ini", choosing channels (also ones that are not there), the channel
// the bar shows, the CD flag, and the rule that names read from a channel's
// files stay inside its presentation.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/logic/ChannelState.h"
#include "tests/support/TempFolder.h"

namespace tavo::player {
namespace {

namespace fs = std::filesystem;

Channels channels(std::vector<std::string> folders, std::vector<std::string> names, int current) {
  return Channels{std::move(folders), std::move(names), current};
}

const Channels kThree = channels({"/srv/Show/A/", "/srv/Show/B/", "/srv/Other/C/"}, {"A", "B", "C"}, 0);

TEST(ChannelState, AFreshStateShowsNothing) {
  const ChannelState s;
  EXPECT_EQ(s.ProjectFolder(), "");
  EXPECT_EQ(s.ProjectFile(), "");
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.CurrentSubscriber(), 0);
  EXPECT_EQ(s.currentName(), "");
  EXPECT_EQ(s.currentFolder(), "");
  EXPECT_EQ(s.SubscriberFolder(), "");
  EXPECT_EQ(s.shownPresentation(), "");
  EXPECT_FALSE(s.RunsFromCD());
  // Nothing shown: no name is looked up anywhere (not in the working folder).
  EXPECT_EQ(s.channelFile("CMakeCache.txt"), std::nullopt);
  EXPECT_EQ(s.channelFile("/etc/hostname"), std::nullopt);
}

TEST(ChannelState, TheProjectFileIsAlwaysTheActivePresentations) {
  struct Row {
    const char* folder;
    const char* projectFolder;
    const char* projectFile;
  } rows[] = {
      {"/srv/Show/", "/srv/Show/", "/srv/Show/Project.ini"},
      {"/srv/Show", "/srv/Show/", "/srv/Show/Project.ini"},
      {"/srv/Show//", "/srv/Show/", "/srv/Show/Project.ini"},
      {"/srv/Harbour Town/", "/srv/Harbour Town/", "/srv/Harbour Town/Project.ini"},
      // No presentation: no "Project.ini" (which would be read from the working folder).
      {"", "", ""},
  };
  ChannelState s;
  s.setPresentation("/srv/Before/");
  for (const Row& r : rows) {
    s.setPresentation(r.folder);
    EXPECT_EQ(s.ProjectFolder(), r.projectFolder) << r.folder;
    EXPECT_EQ(s.ProjectFile(), r.projectFile) << r.folder;
  }
}

TEST(ChannelState, TheCurrentIndexIsAlwaysAChannels) {
  struct Row {
    const char* what;
    Channels given;
    int current;
    std::vector<std::string> names;
    std::vector<std::string> folders;
  } rows[] = {
      {"in range",
       channels({"/s/A/", "/s/B/", "/s/C/"}, {"A", "B", "C"}, 2),
       2,
       {"A", "B", "C"},
       {"/s/A/", "/s/B/", "/s/C/"}},
      {"negative", channels({"/s/A/", "/s/B/"}, {"A", "B"}, -1), 0, {"A", "B"}, {"/s/A/", "/s/B/"}},
      {"one past the end", channels({"/s/A/", "/s/B/"}, {"A", "B"}, 2), 0, {"A", "B"}, {"/s/A/", "/s/B/"}},
      {"far out", channels({"/s/A/"}, {"A"}, INT_MAX), 0, {"A"}, {"/s/A/"}},
      {"no channels", channels({}, {}, 3), 0, {}, {}},
      // One name per folder: what has no partner is dropped.
      {"a folder without a name",
       channels({"/s/A/", "/s/B/", "/s/C/"}, {"A", "B"}, 2),
       0,
       {"A", "B"},
       {"/s/A/", "/s/B/"}},
      {"a name without a folder", channels({"/s/A/"}, {"A", "B"}, 1), 0, {"A"}, {"/s/A/"}},
  };
  for (const Row& r : rows) {
    ChannelState s;
    s.setChannels(r.given);
    EXPECT_EQ(s.CurrentSubscriber(), r.current) << r.what;
    EXPECT_EQ(s.SubscriberNames(), r.names) << r.what;
    EXPECT_EQ(s.SubscriberFolders(), r.folders) << r.what;
    EXPECT_EQ(s.count(), static_cast<int>(r.folders.size())) << r.what;
    const std::size_t i = static_cast<std::size_t>(r.current);
    EXPECT_EQ(s.currentName(), i < r.names.size() ? r.names[i] : "") << r.what;
    EXPECT_EQ(s.currentFolder(), i < r.folders.size() ? r.folders[i] : "") << r.what;
  }
}

// A choice of a channel that is not there changes nothing; a choice of one
// that is makes it current, and the bar shows it once it loads it.
TEST(ChannelState, ChoosingAChannel) {
  struct Row {
    int index;
    bool chosen;
    int current;  // after the choice
  } rows[] = {
      {2, true, 2},        {-1, false, 2}, {3, false, 2}, {INT_MIN, false, 2},
      {INT_MAX, false, 2}, {0, true, 0},   {0, true, 0},  {1, true, 1},
  };
  ChannelState s;
  s.setChannels(kThree);
  s.showCurrent();
  for (const Row& r : rows) {
    const std::string shownBefore = s.SubscriberFolder();
    EXPECT_EQ(s.choose(r.index), r.chosen) << r.index;
    EXPECT_EQ(s.CurrentSubscriber(), r.current) << r.index;
    EXPECT_EQ(s.currentName(), kThree.names[static_cast<std::size_t>(r.current)]) << r.index;
    // Until the bar loads the chosen channel it shows the one before.
    EXPECT_EQ(s.SubscriberFolder(), shownBefore) << r.index;
    s.showCurrent();
    EXPECT_EQ(s.SubscriberFolder(), kThree.folders[static_cast<std::size_t>(r.current)]) << r.index;
  }
  EXPECT_EQ(s.shownPresentation(), "/srv/Show/");
  ASSERT_TRUE(s.choose(2));
  s.showCurrent();
  EXPECT_EQ(s.shownPresentation(), "/srv/Other/");
}

// New channels (another presentation, an update) or none: the bar still shows
// the channel it loaded last until it loads the current one.
TEST(ChannelState, TheShownChannelStaysUntilTheBarLoadsAnother) {
  ChannelState s;
  s.setChannels(kThree);
  ASSERT_TRUE(s.choose(1));
  s.showCurrent();

  s.setChannels(channels({"/srv/New/X/", "/srv/New/Y/"}, {"X", "Y"}, 1));
  EXPECT_EQ(s.SubscriberFolder(), "/srv/Show/B/");
  EXPECT_EQ(s.currentFolder(), "/srv/New/Y/");
  s.showCurrent();
  EXPECT_EQ(s.SubscriberFolder(), "/srv/New/Y/");

  s.clearChannels();
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.CurrentSubscriber(), 0);
  EXPECT_EQ(s.currentName(), "");
  EXPECT_FALSE(s.choose(0));
  s.showCurrent();  // nothing to show: the last one stays
  EXPECT_EQ(s.SubscriberFolder(), "/srv/New/Y/");
}

TEST(ChannelState, TheCdFlagOutlivesPresentationAndChannelChanges) {
  ChannelState s;
  s.setRunsFromCD(true);
  s.setPresentation("/media/cdrom/Show/");
  s.setChannels(kThree);
  ASSERT_TRUE(s.choose(2));
  s.showCurrent();
  s.clearChannels();
  EXPECT_TRUE(s.RunsFromCD());
  s.setRunsFromCD(false);
  EXPECT_FALSE(s.RunsFromCD());
}

// Two presentations side by side and a secret beside them:
//   Show/Town News/   Ticker.Txt, pics/logo.png, links out of the presentation
//   Show/Sports Club/ menu.pdf
//   Other/Weather/    map.png
//   Show/Borrowed     a link to Other/Weather
//   secret.txt
class ChannelFiles : public ::testing::Test {
 protected:
  ChannelFiles() {
    for (const char* f : {"Show/Project.ini", "Show/Town News/!Tavo.ini", "Show/Town News/Ticker.Txt",
                          "Show/Town News/pics/logo.png", "Show/Sports Club/!Tavo.ini", "Show/Sports Club/menu.pdf",
                          "Other/Project.ini", "Other/Weather/!Tavo.ini", "Other/Weather/map.png", "secret.txt"})
      t.write(f, "x");
    fs::create_directory_symlink(t.path(), t / "Show/Town News/escape");
    fs::create_symlink(t / "secret.txt", t / "Show/Town News/outlink.txt");
    fs::create_symlink("../Sports Club/menu.pdf", t / "Show/Town News/inlink.pdf");
    fs::create_directory_symlink(t / "Other/Weather", t / "Show/Borrowed");
    state.setPresentation(t / "Show");
    state.setChannels(
        channels({t / "Show/Sports Club/", t / "Show/Town News/", t / "Other/Weather/", t / "Show/Borrowed/"},
                 {"Sports Club", "Town News", "Weather", "Borrowed"}, 1));
  }

  // The file channelFile gives for `name`, relative to the temporary folder
  // ("-" for none).
  std::string found(const std::string& name) const {
    const std::optional<std::string> file = state.channelFile(name);
    if (!file) return "-";
    EXPECT_TRUE(fs::is_regular_file(*file)) << name;
    return fs::relative(fs::weakly_canonical(*file), fs::canonical(t.path())).generic_string();
  }

  test::TempFolder t;
  ChannelState state;
};

TEST_F(ChannelFiles, NamesAreLookedUpInTheShownChannelAndStayInsideItsPresentation) {
  EXPECT_EQ(found("Ticker.Txt"), "-");  // no channel shown yet
  state.showCurrent();
  EXPECT_EQ(state.shownPresentation(), t / "Show/");

  struct Row {
    std::string name;
    const char* file;
  } rows[] = {
      {"Ticker.Txt", "Show/Town News/Ticker.Txt"},
      {"TICKER.TXT", "Show/Town News/Ticker.Txt"},
      {"pics\\logo.png", "Show/Town News/pics/logo.png"},
      {"pics/logo.png", "Show/Town News/pics/logo.png"},
      {"pics\\..\\Ticker.Txt", "Show/Town News/Ticker.Txt"},
      // A sibling channel of the same presentation.
      {"..\\Sports Club\\menu.pdf", "Show/Sports Club/menu.pdf"},
      {"../sports club/MENU.PDF", "Show/Sports Club/menu.pdf"},
      {"inlink.pdf", "Show/Sports Club/menu.pdf"},
      // Where a name ends counts, not the way there: out through a link and back in.
      {"escape/Show/Town News/Ticker.Txt", "Show/Town News/Ticker.Txt"},
      // Nothing there, or no file.
      {"", "-"},
      {"missing.txt", "-"},
      {"pics", "-"},
      {".", "-"},
      {"..", "-"},
      {"..\\Sports Club", "-"},
      // Out of the presentation: "..", absolute names, symbolic links.
      {"..\\..\\secret.txt", "-"},
      {"../../secret.txt", "-"},
      {"pics\\..\\..\\..\\secret.txt", "-"},
      {"..\\..\\Other\\Weather\\map.png", "-"},
      {t / "secret.txt", "-"},
      {t / "Show/Town News/Ticker.Txt", "-"},  // absolute even where it points inside
      {"\\secret.txt", "-"},
      {"C:\\Show\\Town News\\Ticker.Txt", "-"},
      {"\\\\server\\share\\Ticker.Txt", "-"},
      {"escape\\secret.txt", "-"},
      {"outlink.txt", "-"},
  };
  for (const Row& r : rows) EXPECT_EQ(found(r.name), r.file) << r.name;
}

TEST_F(ChannelFiles, AChannelOfAnotherPresentationStaysInsideThatOne) {
  state.showCurrent();
  ASSERT_TRUE(state.choose(2));
  // Chosen but not yet shown: names still go to the shown channel.
  EXPECT_EQ(found("map.png"), "-");
  EXPECT_EQ(found("Ticker.Txt"), "Show/Town News/Ticker.Txt");
  state.showCurrent();
  EXPECT_EQ(state.shownPresentation(), t / "Other/");
  EXPECT_EQ(found("map.png"), "Other/Weather/map.png");
  EXPECT_EQ(found("Ticker.Txt"), "-");
  EXPECT_EQ(found("..\\..\\Show\\Town News\\Ticker.Txt"), "-");
  EXPECT_EQ(found("..\\Town News\\Ticker.Txt"), "-");

  ASSERT_TRUE(state.choose(1));
  EXPECT_EQ(found("map.png"), "Other/Weather/map.png");  // until the bar shows the chosen one
  state.showCurrent();
  EXPECT_EQ(found("map.png"), "-");
  EXPECT_EQ(found("Ticker.Txt"), "Show/Town News/Ticker.Txt");
}

// A channel folder that is a link out of its presentation reaches nothing,
// not even its own files.
TEST_F(ChannelFiles, AChannelFolderThatLeadsOutOfItsPresentationFindsNothing) {
  ASSERT_TRUE(state.choose(3));
  state.showCurrent();
  EXPECT_EQ(found("map.png"), "-");
  EXPECT_EQ(found("!Tavo.ini"), "-");
  EXPECT_EQ(found("..\\Town News\\Ticker.Txt"), "-");
}

}  // namespace
}  // namespace tavo::player
