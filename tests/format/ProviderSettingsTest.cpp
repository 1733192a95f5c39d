// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "format/ProviderSettings.h"
#include "tests/support/TempFolder.h"

namespace tavo {
namespace {

using provider::ButtonEntry;
using provider::GridPair;
using provider::SearchEntry;
using test::readFile;
using test::TempFolder;

// Turns button entries into (number, caption, action) tuples, so a whole list compares in one
// EXPECT_EQ and a failure prints each differing entry; the number is kept so that gaps and
// renumbering show.
std::vector<std::tuple<int, std::string, std::string>> flat(const std::vector<ButtonEntry>& v) {
  std::vector<std::tuple<int, std::string, std::string>> out;
  for (const auto& b : v) out.emplace_back(b.number, b.caption, b.action);
  return out;
}
// The same for search entries, as (number, name, address) tuples.
std::vector<std::tuple<int, std::string, std::string>> flat(const std::vector<SearchEntry>& v) {
  std::vector<std::tuple<int, std::string, std::string>> out;
  for (const auto& s : v) out.emplace_back(s.number, s.name, s.address);
  return out;
}

TEST(ProviderSettings, AFileWithoutSectionsGivesThePlayerItsDefaults) {
  TempFolder dir;
  dir.write("!Tavo.ini", "");
  const auto s = provider::readProviderSettings(dir.path(), ReadMode::Player);
  EXPECT_EQ(s.sponsor.logoImage, "");
  EXPECT_EQ(s.sponsor.logoLink, "");
  EXPECT_EQ(s.sponsor.captionText, "");
  EXPECT_EQ(s.sponsor.streamingAdText, "");
  // With no interval text the player still times the ad at 15000 ms, fifteen seconds, the same
  // span as the editor's "00:15".
  EXPECT_EQ(s.sponsor.streamingAdIntervalMs(), 15000);
  EXPECT_FALSE(s.browser.ownBrowser);
  EXPECT_TRUE(s.buttons.empty());
  EXPECT_TRUE(s.searchLinks.empty());
  EXPECT_TRUE(s.updateDownloads.empty());
}

// No file is written first, so every value below is the editor's own default. Writing it back
// shows the exact layout: CR LF line ends, Viewing Options before Sponsor Options, On/Off and Top
// for the flags, and empty image keys written out.
TEST(ProviderSettings, TheCreatorReadsItsOwnDefaultsAndWritesThemBack) {
  TempFolder dir;
  const auto s = provider::readProviderSettings(dir.path(), ReadMode::Editor);
  EXPECT_EQ(s.sponsor.logoLink, "http://www.");
  EXPECT_EQ(s.sponsor.boxLink, "http://www.");
  EXPECT_EQ(s.sponsor.captionLink, "http://www.");
  EXPECT_EQ(s.sponsor.soundPlayerGraphicLink, "http://www.");
  EXPECT_EQ(s.sponsor.streamingAdInterval, "00:15");
  EXPECT_EQ(s.viewing.tickerDataSpeed, 7);
  EXPECT_TRUE(s.viewing.tickerAtTop);
  EXPECT_TRUE(s.viewing.tickerTextBold);
  EXPECT_EQ(s.viewing.tickerTextSize, provider::TickerTextSize::Large);
  EXPECT_TRUE(s.viewing.buttonBarAtTop);
  EXPECT_FALSE(s.viewing.buttonBarTextBold);
  // writeAppearance creates the file when none exists.
  ASSERT_TRUE(provider::writeAppearance(dir.path(), s.viewing, s.sponsor));
  EXPECT_EQ(readFile(dir / "!Tavo.ini"),
            "[Viewing Options]\r\nTicker Data Speed=7\r\nTicker Position=Top\r\nTicker Text Bold=On\r\n"
            "Ticker Text Size=Large\r\nButton Bar Location=Top\r\nButton Bar Text Bold=Off\r\n"
            "[Sponsor Options]\r\nSponsor Logo Image=\r\nSponsor Logo Link=http://www.\r\nSponsor Box Image=\r\n"
            "Sponsor Box Link=http://www.\r\nCaption Text=\r\nCaption Link=http://www.\r\n"
            "Streaming Ad Interval=00:15\r\nSound Player Graphic=\r\nSound Player Graphic Link Name=\r\n"
            "Sound Player Graphic Link=http://www.\r\n");
}

// Case 1 shows that values match without regard to case. Case 2 shows that a key present with a
// value not understood is not the default: "fast" gives speed 7, but an empty or unknown position
// or flag reads as false and an empty size as Jumbo. Cases 3 and 4 leave keys out, so those keep
// their defaults; "Huge" is unknown and gives Jumbo.
TEST(ProviderSettings, ViewingOptionsReadingRules) {
  const struct {
    const char* file;
    int speed;
    bool tickerTop, tickerBold;
    provider::TickerTextSize size;
    bool barTop, barBold;
  } cases[] = {
      {"Ticker Data Speed=3\nTicker Position=BOTTOM\nTicker Text Bold=off\nTicker Text Size=SMALL\n"
       "Button Bar Location=top\nButton Bar Text Bold=ON\n",
       3, false, false, provider::TickerTextSize::Small, true, true},
      {"Ticker Data Speed=fast\nTicker Position=\nTicker Text Bold=yes\nTicker Text Size=\n"
       "Button Bar Location=Up\nButton Bar Text Bold=\n",
       7, false, false, provider::TickerTextSize::Jumbo, false, false},
      {"Ticker Data Speed=12\nTicker Text Size=large\n", 12, true, true, provider::TickerTextSize::Large, true, false},
      {"Ticker Text Size=Huge\n", 7, true, true, provider::TickerTextSize::Jumbo, true, false},
  };
  for (const auto& c : cases) {
    // The cases hold only keys, so the section header is put in front; parse is given LF-only text
    // here.
    const auto v = provider::readViewingOptions(ProfileFile::parse(std::string("[Viewing Options]\n") + c.file));
    EXPECT_EQ(v.tickerDataSpeed, c.speed) << c.file;
    EXPECT_EQ(v.tickerAtTop, c.tickerTop) << c.file;
    EXPECT_EQ(v.tickerTextBold, c.tickerBold) << c.file;
    EXPECT_EQ(v.tickerTextSize, c.size) << c.file;
    EXPECT_EQ(v.buttonBarAtTop, c.barTop) << c.file;
    EXPECT_EQ(v.buttonBarTextBold, c.barBold) << c.file;
  }
}

// The programs read one value two ways: the player takes its own browser for anything but empty or
// exactly "Default", while the editor does so only for exactly "Tavo Browser". Both comparisons
// depend on case.
TEST(ProviderSettings, BrowserChoiceOfEachProgram) {
  const struct {
    const char* file;
    bool playerOwn, creatorOwn;
  } cases[] = {
      {"", false, false},
      {"[Browser Options]\nBrowser=\n", false, false},
      {"[Browser Options]\nBrowser=Default\n", false, false},
      {"[Browser Options]\nBrowser=default\n", true, false},  // only exactly "Default" is the system browser
      {"[Browser Options]\nBrowser=Tavo Browser\n", true, true},
      {"[Browser Options]\nBrowser=tavo browser\n", true, false},
  };
  for (const auto& c : cases) {
    // Parsed once, so both modes read the same file.
    const ProfileFile f = ProfileFile::parse(c.file);
    EXPECT_EQ(provider::readBrowserOptions(f, ReadMode::Player).ownBrowser, c.playerOwn) << c.file;
    EXPECT_EQ(provider::readBrowserOptions(f, ReadMode::Editor).ownBrowser, c.creatorOwn) << c.file;
  }
  TempFolder dir;
  // Passing true writes the value "Tavo Browser", and the second argument is read back as the
  // ticker location.
  ASSERT_TRUE(provider::writeBrowserOptions(dir.path(), true, "http://example.com/control"));
  const auto b = provider::readProviderSettings(dir.path(), ReadMode::Editor).browser;
  EXPECT_EQ(b.browser, "Tavo Browser");
  EXPECT_EQ(b.tickerLocation, "http://example.com/control");
}

TEST(ProviderSettings, ButtonsWithGapsAreWrittenByRowAndReadByEachProgram) {
  TempFolder dir;
  // The stale Button9 row and the Sponsor Options section show what the writer drops and what it
  // keeps.
  dir.write("!Tavo.ini", "[Buttons]\r\nButton9=stale\r\nAction9=old\r\n[Sponsor Options]\r\nCaption Text=keep\r\n");
  // The third row has no action, so it is not written; numbers follow row position, so Prices
  // becomes Button4 and leaves a gap at 3.
  ASSERT_TRUE(provider::writeButtons(dir.path(), {{"Home", "Subscriber Town News"},
                                                  {"Gallery & More", "Slideshow Beach"},
                                                  {"No action", ""},
                                                  {"Prices", "price.htm"}}));
  // The Buttons section is replaced as a whole: Button9/Action9 are gone, and Caption Text=keep
  // survives after it.
  EXPECT_EQ(readFile(dir / "!Tavo.ini"),
            "[Buttons]\r\nButton1=Home\r\nAction1=Subscriber Town News\r\nButton2=Gallery & More\r\n"
            "Action2=Slideshow Beach\r\nButton4=Prices\r\nAction4=price.htm\r\n[Sponsor Options]\r\nCaption Text=keep\r\n");
  // The player keeps the numbers from the file, gap included.
  const auto player = provider::readProviderSettings(dir.path(), ReadMode::Player).buttons;
  EXPECT_EQ(flat(player), (std::vector<std::tuple<int, std::string, std::string>>{
                              {1, "Home", "Subscriber Town News"},
                              {2, "Gallery & More", "Slideshow Beach"},
                              {4, "Prices", "price.htm"}}));
  // The editor renumbers the rows 1, 2, 3, closing the gap.
  const auto editor = provider::readProviderSettings(dir.path(), ReadMode::Editor).buttons;
  EXPECT_EQ(flat(editor), (std::vector<std::tuple<int, std::string, std::string>>{
                              {1, "Home", "Subscriber Town News"},
                              {2, "Gallery & More", "Slideshow Beach"},
                              {3, "Prices", "price.htm"}}));
}

// Player rules: Button1 has an empty name, so it is hidden although it has an action; 11 is past
// ten and is ignored; key names ignore case (button10, ACTION10); Button5 has no action and is
// kept with an empty one. The result is in number order, not file order.
TEST(ProviderSettings, PlayerButtonsAreNumbersOneToTenEachOnItsOwn) {
  const ProfileFile f = ProfileFile::parse(
      "[Buttons]\nButton3=Three\nAction3=c\nButton1=\nAction1=hidden\nButton11=Eleven\nAction11=x\n"
      "button10=Ten\nACTION10=t\nButton5=No action\n");
  EXPECT_EQ(flat(provider::readButtons(f, ReadMode::Player)),
            (std::vector<std::tuple<int, std::string, std::string>>{{3, "Three", "c"}, {5, "No action", ""},
                                                                     {10, "Ten", "t"}}));
}

// The numbers after the keys play no part. Trace: Button3 opens row 1 and Action3 closes it;
// Button1 opens row 2; ButtonX, a second name, leaves row 2 without an action and opens row 3,
// which Action1 closes; ActionZ has no name before it, so it becomes row 4 with an empty caption;
// Other is neither kind and is skipped.
TEST(ProviderSettings, TheCreatorReadsButtonsInFileOrderByTheirFirstCharacters) {
  const ProfileFile f = ProfileFile::parse(
      "[Buttons]\nButton3=Third\nAction3=c\nButton1=First\nButtonX=Second name\nAction1=a\nActionZ=lonely\n"
      "Other=ignored\n");
  // A second name in a row moves to the next row; an action closes the row.
  EXPECT_EQ(flat(provider::readButtons(f, ReadMode::Editor)),
            (std::vector<std::tuple<int, std::string, std::string>>{
                {1, "Third", "c"}, {2, "First", ""}, {3, "Second name", "a"}, {4, "", "lonely"}}));
}

TEST(ProviderSettings, SearchLinksWithAGapKeepEveryEngine) {
  TempFolder dir;
  // The second row has no name, so its "orphan" address is not written; numbering by row still
  // puts Teoma at 3.
  ASSERT_TRUE(provider::writeSearchLinks(dir.path(), {{"Google", "http://www.example.com/search?q"},
                                                      {"", "orphan"},
                                                      {"Teoma", "http://www.example.org/search?q"}}));
  EXPECT_EQ(readFile(dir / "!Tavo.ini"),
            "[Search Links]\r\nSearchName1=Google\r\nSearchAction1=http://www.example.com/search?q\r\n"
            "SearchName3=Teoma\r\nSearchAction3=http://www.example.org/search?q\r\n");
  // The player reads every present number, so the gap at 2 no longer hides engine 3.
  EXPECT_EQ(flat(provider::readProviderSettings(dir.path(), ReadMode::Player).searchLinks),
            (std::vector<std::tuple<int, std::string, std::string>>{
                {1, "Google", "http://www.example.com/search?q"}, {3, "Teoma", "http://www.example.org/search?q"}}));
  // The editor renumbers densely, so Teoma becomes 2.
  EXPECT_EQ(flat(provider::readProviderSettings(dir.path(), ReadMode::Editor).searchLinks),
            (std::vector<std::tuple<int, std::string, std::string>>{
                {1, "Google", "http://www.example.com/search?q"}, {2, "Teoma", "http://www.example.org/search?q"}}));
}

// Player rules: 2 has an empty address and 7 has no name, so both are dropped; unlike buttons, a
// number past ten (12) is kept; key names ignore case; results come in number order.
TEST(ProviderSettings, PlayerSearchLinksNeedBothValues) {
  const ProfileFile f = ProfileFile::parse(
      "[Search Links]\nSearchName5=Five\nSearchAction5=five?q\nSearchName2=Two\nSearchAction2=\n"
      "SearchAction7=seven?q\nSearchName1=One\nSearchAction1=one?q\nsearchname12=Twelve\nsearchaction12=12?q\n");
  EXPECT_EQ(flat(provider::readSearchLinks(f, ReadMode::Player)),
            (std::vector<std::tuple<int, std::string, std::string>>{
                {1, "One", "one?q"}, {5, "Five", "five?q"}, {12, "Twelve", "12?q"}}));
}

// The keys are the numbers themselves: they are sorted numerically, the empty value at 2 is
// skipped without ending the list, and the non-numeric key x is ignored.
TEST(ProviderSettings, UpdateDownloadsInNumberOrderWithoutStoppingAtAGap) {
  const ProfileFile f = ProfileFile::parse(
      "[Update Downloads]\n3=http://example.com/c.zip\n1=http://example.com/a.zip\n2=\nx=skip\n");
  EXPECT_EQ(provider::readUpdateDownloads(f),
            (std::vector<std::string>{"http://example.com/a.zip", "http://example.com/c.zip"}));
}

TEST(ProviderSettings, SponsorOptionsRoundTripKeepsTheStreamingAdText) {
  TempFolder dir;
  // The file on disk is named in capitals, yet it is read.
  dir.write("!TAVO.INI", "[Sponsor Options]\r\nStreaming Ad Text=Adstream.txt\r\nStreaming Ad Interval=01:30\r\n");
  auto s = provider::readProviderSettings(dir.path(), ReadMode::Editor).sponsor;
  // "01:30" is 1 * 60 + 30 = 90 seconds, which is 90000 ms.
  EXPECT_EQ(s.streamingAdIntervalMs(), 90000);
  // A bar inside the caption must come back intact.
  s.captionText = "Welcome | to the show";
  s.logoImage = "logo.bmp";
  // The expected "<missing>" for the mixed-case name means the write went into the existing
  // capitalised file instead of creating a second file beside it.
  ASSERT_TRUE(provider::writeSponsorOptions(dir.path(), s));
  EXPECT_EQ(readFile(dir / "!Tavo.ini"), "<missing>");  // the file is found without regard to case
  const auto back = provider::readProviderSettings(dir.path(), ReadMode::Player).sponsor;
  EXPECT_EQ(back.captionText, "Welcome | to the show");
  EXPECT_EQ(back.logoImage, "logo.bmp");
  EXPECT_EQ(back.streamingAdText, "Adstream.txt");
  // This link is the editor's default, and it is now in the file, so the player (whose default is
  // empty) reads it.
  EXPECT_EQ(back.logoLink, "http://www.");  // written by the creator, so present for the player
  // Only the Streaming Ad Text key changes here.
  ASSERT_TRUE(provider::writeStreamingAdText(dir.path(), "ads.txt"));
  EXPECT_EQ(provider::readProviderSettings(dir.path(), ReadMode::Player).sponsor.streamingAdText, "ads.txt");
}

}  // namespace
}  // namespace tavo
