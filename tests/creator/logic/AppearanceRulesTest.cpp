// SPDX-License-Identifier: Apache-2.0
// The appearance page's rules: the ticker speed list, the value a picture or
// link import leaves behind, and the size note beside a picture.
#include <gtest/gtest.h>

#include <string>

#include "creator/logic/AppearanceRules.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using tavo::test::TempFolder;

TEST(AppearanceRules, TheSpeedListHoldsOneToNineAndKeepsAnyOtherStoredSpeed) {
  const struct Item {
    int stored, item;
  } items[] = {{1, 0}, {7, 6}, {9, 8}, {0, -1}, {10, -1}, {-1, -1}, {-9, -1}, {100, -1}};
  for (const Item& c : items) EXPECT_EQ(speedItemOf(c.stored), c.item) << c.stored;

  const struct Write {
    int item, stored, written;
  } writes[] = {
      {0, 7, 1},   {6, 3, 7},    {8, 1, 9},   // a chosen item is its speed
      {-1, 12, 12}, {-1, 0, 0},  {-1, -4, -4},  // no item chosen: the stored speed as it was
      {9, 5, 5},   {-2, 5, 5},                // no such item
  };
  for (const Write& c : writes) EXPECT_EQ(speedToWrite(c.item, c.stored), c.written) << c.item << " " << c.stored;

  // Loading and saving untouched gives back every stored speed.
  for (int stored : {-3, 0, 1, 5, 9, 10, 250}) EXPECT_EQ(speedToWrite(speedItemOf(stored), stored), stored) << stored;
}

TEST(AppearanceRules, AnImportLeavesTheFileNameOnlyWhenTheFileIsInTheProviderFolder) {
  TempFolder t;
  t.write("Show/A/logo.bmp", "BM");
  t.write("Show/A/Box.JPG", "jpeg");
  t.write("Show/A/page.htm", "<html>");
  t.mkdir("Show/A/folder.bmp");
  const std::string provider = t / "Show/A";  // without a trailing separator
  const struct Case {
    const char* previous;
    const char* chosen;
    const char* value;
    bool copyFailed;
  } cases[] = {
      {"old.bmp", "/home/u/Pictures/logo.bmp", "logo.bmp", false},
      {"", "/home/u/Pictures/logo.bmp", "logo.bmp", false},
      {"old.bmp", "C:\\Pictures\\logo.bmp", "logo.bmp", false},  // a name from Windows
      {"old.bmp", "logo.bmp", "logo.bmp", false},
      {"old.jpg", "/p/box.jpg", "box.jpg", false},  // found whatever its letter case; stored as chosen
      {"http://www.", "/docs/page.htm", "page.htm", false},
      // The copy failed: the player would look for a file that is not there.
      {"old.bmp", "/home/u/Pictures/missing.bmp", "old.bmp", true},
      {"", "/home/u/Pictures/missing.bmp", "", true},
      {"old.bmp", "/home/u/Pictures/folder.bmp", "old.bmp", true},  // a folder is no picture
      {"old.bmp", "/home/u/Pictures/", "old.bmp", true},
      {"old.bmp", "", "old.bmp", true},
  };
  for (const Case& c : cases) {
    const ImportedValue v = importedValue(c.previous, c.chosen, provider);
    EXPECT_EQ(v.value, c.value) << c.chosen;
    EXPECT_EQ(v.copyFailed, c.copyFailed) << c.chosen;
  }
}

TEST(AppearanceRules, TheSizeNoteSaysWhetherAPictureHasTheSizeAskedFor) {
  const struct Case {
    int width, height, wantedWidth, wantedHeight;
    const char* text;
    bool matches;
  } cases[] = {
      {40, 40, kSponsorLogoWidth, kSponsorLogoHeight, "(40 x 40)", true},
      {41, 40, kSponsorLogoWidth, kSponsorLogoHeight, "(41 x 40)", false},
      {40, 39, kSponsorLogoWidth, kSponsorLogoHeight, "(40 x 39)", false},
      {120, 24, kSponsorBoxWidth, kSponsorBoxHeight, "(120 x 24)", true},
      {24, 120, kSponsorBoxWidth, kSponsorBoxHeight, "(24 x 120)", false},  // turned on its side
      {1200, 240, kSponsorBoxWidth, kSponsorBoxHeight, "(1200 x 240)", false},
      // No picture (or none that could be read): no note and no warning.
      {0, 0, kSponsorLogoWidth, kSponsorLogoHeight, "", true},
      {40, 0, kSponsorLogoWidth, kSponsorLogoHeight, "", true},
      {-1, -1, kSponsorBoxWidth, kSponsorBoxHeight, "", true},
  };
  for (const Case& c : cases) {
    const SizeNote note = pictureSizeNote(c.width, c.height, c.wantedWidth, c.wantedHeight);
    EXPECT_EQ(note.text, c.text) << c.width << "x" << c.height;
    EXPECT_EQ(note.matches, c.matches) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace tavo::creator
