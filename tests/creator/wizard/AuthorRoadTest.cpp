// SPDX-License-Identifier: Apache-2.0
// The author's road from the creator to the player: what is made in the
// wizard is what the player reads, without visiting other steps first.

#include <QComboBox>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmStep1.h"
#include "creator/wizard/TFmStep4.h"
#include "creator/wizard/TFmTickerText.h"
#include "format/ProfileFile.h"
#include "format/ProviderSettings.h"
#include "format/TickerText.h"
#include "player/logic/PresentationDiscovery.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// The fixture reads the presentation back through the player's own loaders, so each check sees
// what the player would see.
class AuthorRoadTest : public CreatorFixture {
 protected:
  // The channels the player lists for the presentation.
  std::vector<std::string> channels() {
    // The player settings live in a folder of the temporary area, kept apart from any real
    // settings.
    const PlayerSettings settings(RegistryRoots::inFolder(t / "player-settings"));
    return player::loadChannels({folder}, settings).names;
  }
  // The provider's settings file is read in ReadMode::Player, the way the player reads it.
  provider::SponsorOptions sponsor(const std::string& provider) {
    return provider::readSponsorOptions(ProfileFile::load(provider::settingsFilePath(folder + provider)),
                                        ReadMode::Player);
  }
  // Each test sets this from presentation() and appends provider names to it directly.
  std::string folder;
};

TEST_F(AuthorRoadTest, AProviderTypedInStepOneIsAChannelAtOnce) {
  folder = presentation("Show");
  startOn("Show");
  session->wizard().showWizard();
  session->wizard().showStep(1);
  auto* page = dynamic_cast<TFmStep1*>(session->wizard().currentPage());
  ASSERT_NE(page, nullptr);
  // Setting the cell, calling the edit-text handler and then moving to another column stands for
  // typing a name and leaving the cell; the channel must exist right away, with the page still
  // open.
  page->GridSubscribers->setCurrentCell(1, 1);
  page->GridSubscribers->setCell(1, 1, "News");
  page->GridSubscribersSetEditText("News");
  page->GridSubscribers->setCurrentCell(1, 2);
  EXPECT_EQ(channels(), std::vector<std::string>{"News"});
  // The new provider folder gets an empty !Tavo.ini.
  EXPECT_EQ(read(folder + "News/!Tavo.ini"), "");

  // Test right away finds it too.
  session->play();
  // Testing starts the player once, and the channel list stays the same single name.
  ASSERT_EQ(platform.shell.started.size(), 1u);
  EXPECT_EQ(channels(), std::vector<std::string>{"News"});
}

TEST_F(AuthorRoadTest, TheFirstProviderAskedForBeforeAStepIsAChannel) {
  folder = presentation("Show");
  startOn("Show");
  // This is the name given when the creator asks for a provider because none exists yet.
  dialogs.newNames = {"Harbour"};
  session->openWizard(4);
  EXPECT_EQ(channels(), std::vector<std::string>{"Harbour"});
}

TEST_F(AuthorRoadTest, TestShowsTheCaptionJustTypedInStepFour) {
  folder = presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n");
  t.write("area/Projects/Show/A/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=Old caption\r\n");
  startOn("Show");
  session->wizard().showWizard();
  session->wizard().showStep(4);
  auto* page = dynamic_cast<TFmStep4*>(session->wizard().currentPage());
  ASSERT_NE(page, nullptr);
  page->CBxCaption->setEditText("Harbour Festival");
  std::string captionAtStart;
  // The hook reads the caption at the moment the player starts, so it sees the caption that was
  // typed but never saved by leaving the page.
  platform.shell.onStart = [&] { captionAtStart = sponsor("A").captionText; };
  session->play();
  ASSERT_EQ(platform.shell.started.size(), 1u);
  EXPECT_EQ(captionAtStart, "Harbour Festival");
  EXPECT_EQ(session->wizard().currentPage(), page);  // the page stays open
}

TEST_F(AuthorRoadTest, TheStreamingAdTextIsNamedForThePlayerWhileItHoldsLines) {
  folder = presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n");
  t.write("area/Projects/Show/A/!Tavo.ini", "");
  startOn("Show");
  {
    // The editor takes the file name and the provider folder; accept() saves the grid.
    TFmTickerText editor(*session, nullptr, "Adstream.txt", folder + "A");
    editor.FormShow();
    editor.Grid->setCell(0, 1, "Fresh fish at the quay");
    editor.accept();
  }
  EXPECT_EQ(sponsor("A").streamingAdText, "Adstream.txt");
  const auto lines = readTickerText(folder + "A/" + sponsor("A").streamingAdText, ReadMode::Player);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Fresh fish at the quay");

  {
    TFmTickerText editor(*session, nullptr, "Adstream.txt", folder + "A");
    editor.FormShow();
    // Emptying the only line clears the streaming ad name again.
    editor.Grid->setCell(0, 1, "");
    editor.accept();
  }
  EXPECT_EQ(sponsor("A").streamingAdText, "");

  // The idle ticker text never names itself as the streaming ad.
  {
    // A line written into Ticker.txt leaves the streaming ad name empty.
    TFmTickerText editor(*session, nullptr, "Ticker.txt", folder + "A");
    editor.FormShow();
    editor.Grid->setCell(0, 1, "Welcome");
    editor.accept();
  }
  EXPECT_EQ(sponsor("A").streamingAdText, "");
}

}  // namespace
}  // namespace tavo::creator::test
