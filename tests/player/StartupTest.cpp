// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "player/bar/TFmMain.h"
#include "platform/testing/TestPlatform.h"
#include "tests/player/RecordingPeers.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

namespace tavo::player {
namespace {

using platform::testing::TestMessages;
using platform::testing::TestPlatform;

// The program folder is a temporary "program" directory; a presentation placed there is found
// without any Path argument.
class Startup : public ::testing::Test {
 protected:
  Startup() { test.setProgramFolder(QString::fromStdString(t.mkdir("program"))); }

  // Makes a presentation folder with its Project.ini and one channel folder per provider, each
  // marked by an empty !Tavo.ini. The returned path ends with a separator, since the tests append
  // file names to it directly.
  std::string presentation(const std::string& name, std::initializer_list<const char*> providers,
                           const std::string& projectIni = "") {
    const std::string folder = t.mkdir(name);
    t.write(name + "/Project.ini", projectIni);
    for (const char* p : providers) t.write(name + "/" + p + "/!Tavo.ini", "");
    return folder;
  }

  // The command line the bar reads: one "Path=<folder>" argument.
  QStringList pathArgument(const std::string& folder) { return {QString::fromStdString("Path=" + folder)}; }

  tavo::test::TempFolder t;
  TestPlatform test;
};

// No arguments and an empty program folder: FormCreate fails after one information message titled
// TavoPlayer.
TEST_F(Startup, NoPresentationAnywhereShowsTheMessageAndEnds) {
  TFmMain bar(test.platform(), {});
  EXPECT_FALSE(bar.FormCreate());
  ASSERT_EQ(test.messages.shown.size(), 1u);
  EXPECT_EQ(test.messages.shown[0].kind, TestMessages::Kind::Info);
  EXPECT_EQ(test.messages.shown[0].text, "TavoPlayer could not find any presentations");
  EXPECT_EQ(test.messages.shown[0].title, "TavoPlayer");
}

// A presentation with no channel folders also fails, but shows nothing.
TEST_F(Startup, PresentationsWithoutChannelsEndSilently) {
  const std::string p = presentation("Empty", {});
  TFmMain bar(test.platform(), pathArgument(p));
  EXPECT_FALSE(bar.FormCreate());
  EXPECT_TRUE(test.messages.shown.empty());
}

TEST_F(Startup, TheChannelMenuHasItsFixedEntriesThenOneRadioEntryPerChannel) {
  const std::string p = presentation("Harbour Town", {"Fish & Chips", "Town News"});
  // The machine-wide ActiveSubscriber value picks the current channel by name; "Town News" is
  // index 1 here.
  test.platform().registry.machine.writeText("Software\\Corvenna\\TavoPlayer", "ActiveSubscriber", "Town News");
  TFmMain bar(test.platform(), pathArgument(p));
  ASSERT_TRUE(bar.FormCreate());

  EXPECT_EQ(bar.windowTitle(), "TavoPlayer");
  EXPECT_EQ(bar.channels().ProjectFolder(), p);
  EXPECT_EQ(bar.channels().ProjectFile(), p + "Project.ini");
  EXPECT_EQ(bar.channels().CurrentSubscriber(), 1);
  EXPECT_EQ(bar.channels().SubscriberFolder(), p + "Town News/");

  // The channels' entries are made when the menu opens.
  bar.PMnSubscribers->popup(QPoint(0, 0));
  bar.PMnSubscribers->hide();
  const QList<QAction*> entries = bar.PMnSubscribers->actions();
  ASSERT_EQ(entries.size(), 6);
  EXPECT_EQ(entries[0]->text(), "Preferences");
  EXPECT_EQ(entries[1]->text(), "Update Now");
  ASSERT_NE(entries[1]->menu(), nullptr);
  QStringList updates;
  for (QAction* a : entries[1]->menu()->actions()) updates << a->text();
  EXPECT_EQ(updates, (QStringList{"Current Subscriber", "All Subscribers"}));
  EXPECT_EQ(entries[2]->text(), "About/Add Subscribers");
  EXPECT_TRUE(entries[3]->isSeparator());

  // "&" is doubled in the text so it is not taken as a shortcut marker; the tooltip keeps the name
  // as written.
  EXPECT_EQ(entries[4]->text(), "Fish && Chips");  // shows the "&" as written
  EXPECT_EQ(entries[4]->toolTip(), "Fish & Chips");
  // Each entry's data is the channel index, the same number CurrentSubscriber returns.
  EXPECT_EQ(entries[4]->data().toInt(), 0);
  EXPECT_FALSE(entries[4]->isChecked());
  EXPECT_EQ(entries[5]->text(), "Town News");
  EXPECT_EQ(entries[5]->data().toInt(), 1);
  EXPECT_TRUE(entries[5]->isChecked());
  EXPECT_TRUE(entries[5]->isCheckable());
  ASSERT_NE(entries[5]->actionGroup(), nullptr);
  // The entries are in one exclusive group, so only one channel can be ticked.
  EXPECT_TRUE(entries[5]->actionGroup()->isExclusive());
}

// A published copy started in a fresh home (a new settings folder): the bar
// opens on the channel the author chose to start with, and runs that
// channel's playlist; once the viewer has a channel of their own, that wins.
TEST_F(Startup, AFreshHomeStartsOnTheAuthorsStartChannelAndRunsItsPlaylist) {
  t.mkdir("program/Harbour Town");
  t.write("program/Harbour Town/Project.ini",
          "[Presentation Options]\r\nStartWith=town news\r\nRunPlayList=1\r\n");
  for (const char* channel : {"Art Gallery", "Sports Club", "Town News"})
    t.write(std::string("program/Harbour Town/") + channel + "/!Tavo.ini", "");
  t.write("program/Harbour Town/Town News/Playlist.ini", "[Playlist]\r\n1=Ferry Timetable.txt|00:20\r\n");
  const std::string news = t / "program/Harbour Town/Town News/";
  {
    // Inner scope: this bar and its playlist are gone before the second bar starts.
    test::RecordingPlaylist playlist;
    TFmMain bar(test.platform(), {});
    // Peers are set before FormCreate, so the playlist is the one used at showing.
    bar.setPeers(BarPeers{.playlist = &playlist});
    ASSERT_TRUE(bar.FormCreate());
    EXPECT_EQ(bar.channels().currentName(), "Town News");
    EXPECT_EQ(bar.channels().SubscriberFolder(), news);
    bar.FormShow();
    EXPECT_EQ(playlist.loadedFrom, std::vector<std::string>{news});
    EXPECT_TRUE(playlist.calls.contains("start"));
  }
  // With a channel stored in the registry, that choice overrides the author's StartWith.
  test.platform().registry.machine.writeText("Software\\Corvenna\\TavoPlayer", "ActiveSubscriber", "Sports Club");
  TFmMain again(test.platform(), {});
  ASSERT_TRUE(again.FormCreate());
  EXPECT_EQ(again.channels().currentName(), "Sports Club");
}

TEST_F(Startup, ThePlaylistStartsByItselfFromACdOrWhenThePresentationAsks) {
  struct Case {
    bool cdRom;
    const char* projectIni;
    bool started;
  } cases[] = {
      {false, "", false},
      {false, "[Presentation Options]\r\nRunPlayList=1\r\n", true},  // written "RunPlayList", read "RunPlaylist"
      {false, "[presentation options]\r\nrunplaylist=0\r\n", false},
      {true, "[Presentation Options]\r\nRunPlayList=0\r\n", true},
  };
  // The counter gives each case its own folder, P0 to P3.
  int n = 0;
  for (const auto& c : cases) {
    const std::string p = presentation("P" + std::to_string(n++), {"A"}, c.projectIni);
    test.drives.cdRom = c.cdRom;
    TFmMain bar(test.platform(), pathArgument(p));
    ASSERT_TRUE(bar.FormCreate());
    bar.FormShow();
    EXPECT_EQ(bar.channels().RunsFromCD(), c.cdRom);
    EXPECT_EQ(bar.PlaylistStartedAtShow(), c.started) << c.projectIni;
  }
  // The CD test looks at the program's own folder.
  ASSERT_FALSE(test.drives.queried.isEmpty());
  EXPECT_EQ(test.drives.queried.last(), test.platform().programFolder);
}

}  // namespace
}  // namespace tavo::player
