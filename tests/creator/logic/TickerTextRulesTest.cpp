// SPDX-License-Identifier: Apache-2.0
// The ticker text editor's rules: which mode a file name opens, what a cell
// may hold, and the names Save As takes in the text library.
#include <gtest/gtest.h>

#include <string>

#include "creator/logic/TickerTextRules.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using tavo::test::TempFolder;

TEST(TickerTextRules, OnlyTheExactStreamingAdNameOpensTheStreamingAdMode) {
  const struct Case {
    const char* fileName;
    bool streamingAd;
  } cases[] = {
      {"Adstream.txt", true},   {"Ticker.txt", false},     {"adstream.txt", false}, {"ADSTREAM.TXT", false},
      {"Adstream.TXT", false},  {" Adstream.txt", false},  {"Adstream.txt ", false}, {"Adstream", false},
      {"MyAdstream.txt", false}, {"", false},
  };
  for (const Case& c : cases) {
    const TickerTextMode m = tickerTextMode(c.fileName);
    EXPECT_EQ(m.streamingAd, c.streamingAd) << c.fileName;
    // Each mode brings its own caption and instructions; only the ticker text
    // points to the button page.
    EXPECT_EQ(m.captionPrefix, c.streamingAd ? "Streaming Ad Text - " : "Tavo Player Ticker Text - ") << c.fileName;
    EXPECT_EQ(m.secondInstruction.empty(), c.streamingAd) << c.fileName;
  }
  EXPECT_EQ(tickerTextMode("Adstream.txt").topInstruction,
            "Enter the text and links that you want to appear in the streaming ad at the top of the ticker.  "
            "Open a text file that you already created by clicking 'Open'.");
  const TickerTextMode ticker = tickerTextMode("Ticker.txt");
  EXPECT_EQ(ticker.topInstruction,
            "Enter the text and links that will appear while the Tavo Player is idling on the selected content "
            "provider.  'Idling' is when the playlist is not running.  Open a text file that you already created "
            "by clicking 'Open'");
  EXPECT_EQ(ticker.secondInstruction,
            "Use the 'Save As' button to save a text file that you can assign to a button in Step 8.");
}

// "|" ends a line's text and starts its hotlink: a cell holding it would move
// text into the hotlink when the file is read again.
TEST(TickerTextRules, ACellRefusesTheFieldSeparatorAnywhere) {
  const struct Case {
    std::string text;
    bool accepted;
  } cases[] = {
      {"", true},
      {"Spring sale on now", true},
      {"http://shop.example.com/?a=b&c=d", true},
      {"Caf\xC3\xA9 \xC2\xA6 broken bar", true},  // U+00A6 is not the separator
      {"|", false},
      {"|leading", false},
      {"trailing|", false},
      {"text|http://x", false},
      {std::string("nul\0|after", 10), false},  // a separator after a NUL byte still counts
  };
  for (const Case& c : cases) EXPECT_EQ(tickerCellAccepts(c.text), c.accepted) << c.text;
}

TEST(TickerTextRules, SaveAsNamesInTheTextLibrary) {
  TempFolder t;
  t.write("Text Files/Spring.txt", "old\r\n");
  t.mkdir("Text Files/Archive");
  const std::string library = t / "Text Files/";
  const std::string tooLong(256, 'x');
  const struct Case {
    std::string answer;
    NameVerdict verdict;
    const char* name;
  } cases[] = {
      {"Autumn.txt", NameVerdict::Accepted, "Autumn.txt"},
      {"  Autumn.txt\t", NameVerdict::Accepted, "Autumn.txt"},
      {"Autumn", NameVerdict::Accepted, "Autumn"},  // used as typed: no extension added
      {"", NameVerdict::Blank, ""},
      {"   ", NameVerdict::Blank, ""},
      {"../Autumn.txt", NameVerdict::ForbiddenChar, nullptr},
      {"a\\b.txt", NameVerdict::ForbiddenChar, nullptr},
      {"a|b.txt", NameVerdict::ForbiddenChar, nullptr},
      {"line\nbreak", NameVerdict::ForbiddenChar, nullptr},
      {"..", NameVerdict::DotName, nullptr},
      {".", NameVerdict::DotName, nullptr},
      {tooLong, NameVerdict::TooLong, nullptr},
      // An existing text file may be replaced after the question, whatever its letter case...
      {"Spring.txt", NameVerdict::ExistsAskOverwrite, "Spring.txt"},
      {"SPRING.TXT", NameVerdict::ExistsAskOverwrite, "SPRING.TXT"},
      // ...a folder never.
      {"Archive", NameVerdict::Exists, "Archive"},
      {"archive", NameVerdict::Exists, "archive"},
  };
  for (const Case& c : cases) {
    const NameCheck check = checkTickerSaveAs(c.answer, library);
    EXPECT_EQ(check.verdict, c.verdict) << c.answer;
    if (c.name) {
      EXPECT_EQ(check.name, c.name) << c.answer;
    }
    EXPECT_EQ(check.message.empty(), c.verdict == NameVerdict::Accepted) << c.answer;
  }
  EXPECT_EQ(checkTickerSaveAs("Archive", library).message, "A folder by that name already exists");
  // The provider's own file name is no "same name": the library copy is another file.
  EXPECT_EQ(checkTickerSaveAs("Ticker.txt", library).verdict, NameVerdict::Accepted);
}

}  // namespace
}  // namespace tavo::creator
