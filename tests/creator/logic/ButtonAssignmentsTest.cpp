// SPDX-License-Identifier: Apache-2.0
// A content provider's button rows against its "!Tavo.ini": which rows are
// written and under which numbers, what the page and the player then read,
// the bytes of the texts, and what a browse by link kind puts into a row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creator/logic/ButtonAssignments.h"
#include "creator/logic/PageRules.h"
#include "format/ProfileFile.h"
#include "format/ProviderSettings.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using tavo::test::TempFolder;
using Rows = std::vector<provider::GridPair>;


TEST(ButtonAssignments, FilledRowsAreWrittenUnderTheirRowNumbersAndReadBackInOrder) {
  TempFolder t;
  const std::string provider = t.mkdir("Show/A");
  const Rows grid = {
      {"", ""},
      {"Home", "index.htm"},       // row 2
      {"Only a name", ""},         // half-filled rows are not written
      {"", "only-an-action.htm"},
      {"  Menu ", "Subscriber News"},  // row 5: the name as typed, blanks kept
  };
  ASSERT_TRUE(saveButtonRows(provider, grid));
  const ProfileFile file = ProfileFile::load(provider + "/!Tavo.ini");
  EXPECT_EQ(file.sectionLines("Buttons"),
            (std::vector<std::string>{"Button2=Home", "Action2=index.htm", "Button5=  Menu ",
                                      "Action5=Subscriber News"}));
  // The page reads them into rows 1 and 2.
  EXPECT_THAT(loadButtonRows(provider),
              ElementsAre(FieldsAre("Home", "index.htm"), FieldsAre("  Menu ", "Subscriber News")));
  // The player finds them under their numbers.
  const std::vector<provider::ButtonEntry> player = provider::readButtons(file, ReadMode::Player);
  ASSERT_EQ(player.size(), 2u);
  EXPECT_EQ(player[0].number, 2);
  EXPECT_EQ(player[1].number, 5);
  EXPECT_EQ(player[1].action, "Subscriber News");
}

TEST(ButtonAssignments, SavingReplacesTheWholeSectionAndKeepsTheRestOfTheFile) {
  TempFolder t;
  const std::string provider = t.mkdir("A");
  t.write("A/!Tavo.ini",
          "[Sponsor Options]\r\nCaption Text=Hello\r\n"
          "[Buttons]\r\nButton1=Old\r\nAction1=old.htm\r\nButton9=Nine\r\nAction9=nine.htm\r\n"
          "[Search Links]\r\nSearchName1=Web\r\nSearchAction1=http://s/?q\r\n");
  ASSERT_TRUE(saveButtonRows(provider, {{"New", "new.htm"}}));
  const ProfileFile file = ProfileFile::load(provider + "/!Tavo.ini");
  EXPECT_EQ(file.sectionLines("Buttons"), (std::vector<std::string>{"Button1=New", "Action1=new.htm"}));
  EXPECT_EQ(file.readString("Sponsor Options", "Caption Text", ""), "Hello");
  EXPECT_EQ(file.readString("Search Links", "SearchAction1", ""), "http://s/?q");
  // No rows at all: the section holds no button.
  ASSERT_TRUE(saveButtonRows(provider, {}));
  EXPECT_TRUE(loadButtonRows(provider).empty());
  EXPECT_TRUE(provider::readButtons(ProfileFile::load(provider + "/!Tavo.ini"), ReadMode::Player).empty());
}

TEST(ButtonAssignments, TextsAreStoredSingleByteWhereTheyCanBeAndReadBackAsTyped) {
  TempFolder t;
  const std::string provider = t.mkdir("A");
  const struct Case {
    std::string typed;   // UTF-8, as the grid holds it
    std::string stored;  // the bytes in the file
  } cases[] = {
      {"Plain", "Plain"},
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},      // Windows-1252 has both
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},  // no single-byte code: UTF-8
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(saveButtonRows(provider, {{c.typed, c.typed + ".htm"}}));
    const ProfileFile file = ProfileFile::load(provider + "/!Tavo.ini");
    EXPECT_EQ(file.readString("Buttons", "Button1", ""), c.stored) << c.typed;
    EXPECT_EQ(file.readString("Buttons", "Action1", ""), c.stored + ".htm") << c.typed;
    EXPECT_THAT(loadButtonRows(provider), ElementsAre(FieldsAre(c.typed, c.typed + ".htm"))) << c.typed;
  }
  // A line break typed into a cell never starts a line of its own in the file.
  ASSERT_TRUE(saveButtonRows(provider, {{"two\nlines", "a.htm\r\n[Buttons]\r\nButton2=Injected"}}));
  const Rows back = loadButtonRows(provider);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].first.find('\n'), std::string::npos);
  EXPECT_EQ(back[0].second.find('\n'), std::string::npos);
}

TEST(ButtonAssignments, MissingAndUnwritableFiles) {
  TempFolder t;
  EXPECT_TRUE(loadButtonRows(t / "missing").empty());
  t.write("A/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=Hello\r\n");
  EXPECT_TRUE(loadButtonRows(t / "A").empty());
  // "!Tavo.ini" is a folder: the save fails and says where.
  t.mkdir("B/!Tavo.ini");
  std::string error;
  EXPECT_FALSE(saveButtonRows(t / "B", {{"Home", "index.htm"}}, &error));
  EXPECT_NE(error.find("!Tavo.ini"), std::string::npos) << error;
}

// The browse writes by the last extension label clicked.
TEST(ButtonAssignments, WhatABrowseOfEachLinkKindPutsIntoTheRow) {
  const struct Case {
    const char* label;
    const char* target;  // the provider or set chosen; empty: the pick was cancelled
    const char* action;
    const char* name;
  } cases[] = {
      {"Provider,", "News", "Subscriber News", ""},
      {"Provider,", "Sports Club", "Subscriber Sports Club", ""},
      {"Slideshows,", "Beach", "Slideshow Beach", ""},
      {"Thumbnails", "Tours", "Thumbnail Tours", ""},
      // The setup program needs no pick, and names the button.
      {"TavoSetup.exe", "", "TavoSetup", "Install Presentation"},
      {"TavoSetup.exe", "ignored", "TavoSetup", "Install Presentation"},
      // A cancelled pick leaves the row as it was.
      {"Provider,", "", "", ""},
      {"Slideshows,", "", "", ""},
      {"Thumbnails", "", "", ""},
      // A file kind: the action is the file's name, written by the import.
      {"HTM,", "page.htm", "", ""},
      {"PDF,", "menu.pdf", "", ""},
  };
  for (const Case& c : cases) {
    const ButtonLink link = buttonLink(linkKindOf(c.label), c.target);
    EXPECT_EQ(link.action, c.action) << c.label << " " << c.target;
    EXPECT_EQ(link.name, c.name) << c.label << " " << c.target;
  }
}

}  // namespace
}  // namespace tavo::creator
