// SPDX-License-Identifier: Apache-2.0
// The wizard pages' file rules: row numbers, web pages' companion folders, the
// remembered folder, the grids' Enter key, link targets, file-type filters and
// the masked times a field may store.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "creator/logic/PageRules.h"

namespace tavo::creator {
namespace {

TEST(PageRules, RowNumbers) {
  // The padding is not to a fixed width: one digit gets four leading spaces, two digits get two
  // and three digits get one.
  EXPECT_EQ(rowNumberText(1), "    1");
  EXPECT_EQ(rowNumberText(9), "    9");
  EXPECT_EQ(rowNumberText(10), "  10");
  EXPECT_EQ(rowNumberText(123), " 123");
}

TEST(PageRules, CompanionFolderOfWebPages) {
  // companionFolderOf swaps a lower-case .htm or .html extension for _files, and any other
  // extension, upper case included, gives an empty string. isWebPage accepts either case but looks
  // only at the file's own extension, not at a folder named like a page.
  EXPECT_EQ(companionFolderOf("/in/a.htm"), "/in/a_files");
  EXPECT_EQ(companionFolderOf("/in/a.html"), "/in/a_files");
  EXPECT_EQ(companionFolderOf("/in/a.HTM"), "");  // matched as written, in lower case
  EXPECT_EQ(companionFolderOf("/in/notes.txt"), "");
  EXPECT_TRUE(isWebPage("/in/a.HTM"));
  EXPECT_TRUE(isWebPage("/in/a.html"));
  EXPECT_FALSE(isWebPage("/in.htm/a.txt"));
}

TEST(PageRules, RememberedFolderSkipsTheLibraries) {
  const std::string program = "/area/";
  // The folder to remember is the picked file's parent, unless the file lies in the program's
  // Custom libraries. In that case the previous folder "/old" is kept, and the third case shows
  // that this check ignores letter case.
  EXPECT_EQ(rememberedFolder("/home/u/Pictures/Beach.jpg", program, "/old"), "/home/u/Pictures");
  EXPECT_EQ(rememberedFolder("/area/Custom/Slideshow/Beach/1.jpg", program, "/old"), "/old");
  EXPECT_EQ(rememberedFolder("/AREA/custom/thumbnail/Shops/1.jpg", program, "/old"), "/old");
}

TEST(PageRules, EnterMovesRightThenDownThenAddsARow) {
  struct Case {
    int column, row;
    CellMove expected;
  } cases[] = {{1, 1, {2, 1, false}}, {3, 1, {1, 2, false}}, {3, 4, {1, 4, true}}};
  for (const Case& c : cases) {
    // With these arguments, Enter moves one column right. From column 3 it wraps to column 1 of
    // the next row, and from column 3 of row 4 it stays on row 4 at column 1 and asks for a new
    // row.
    const CellMove m = nextCell(c.column, c.row, 4, 5, 1);
    EXPECT_EQ(m.column, c.expected.column);
    EXPECT_EQ(m.row, c.expected.row);
    EXPECT_EQ(m.addRow, c.expected.addRow);
  }
}

TEST(PageRules, LinkTargetDialogs) {
  // Providers are picked from the first folder with *.*, while slideshows and thumbnails come from
  // the second folder's Custom library. The setup kind has no caption.
  EXPECT_EQ(linkTargetDialog(LinkKind::Provider, "/p/", "/a/").path, "/p/*.*");
  EXPECT_EQ(linkTargetDialog(LinkKind::Provider, "/p/", "/a/").caption, "Select Content Provider");
  EXPECT_EQ(linkTargetDialog(LinkKind::Slideshow, "/p/", "/a/").path, "/a/Custom/Slideshow/*.*");
  EXPECT_EQ(linkTargetDialog(LinkKind::Thumbnail, "/p/", "/a/").prompt, "Select Thumbnails");
  EXPECT_EQ(linkTargetDialog(LinkKind::Setup, "/p/", "/a/").caption, "");
}

TEST(PageRules, ExtensionLabels) {
  // The labels keep their trailing commas. Plural forms, singular forms and the setup file name
  // each pick their kind, and any other label, such as HTM, is a plain file.
  EXPECT_EQ(linkKindOf("Provider,"), LinkKind::Provider);
  EXPECT_EQ(linkKindOf("Slideshows,"), LinkKind::Slideshow);
  EXPECT_EQ(linkKindOf("Thumbnails"), LinkKind::Thumbnail);
  EXPECT_EQ(linkKindOf("TavoSetup.exe"), LinkKind::Setup);
  EXPECT_EQ(linkKindOf("HTM,"), LinkKind::File);
  const DialogChoice htm = extensionDialog("HTM,", 1, "/a/", "/docs");
  // The description shows the pattern in lower case, but the mask keeps the label's upper case. A
  // plain file type starts in the remembered folder, a set starts in its library without a
  // trailing slash, and a provider offers only all files.
  EXPECT_EQ(htm.filter, "HTM files (*.htm)|*.HTM|All files (*.*)|*.*");
  EXPECT_EQ(htm.initialFolder, "/docs");
  EXPECT_EQ(extensionDialog("Slideshows,", 0, "/a/", "/docs").initialFolder, "/a/Custom/Slideshow");
  EXPECT_EQ(extensionDialog("Thumbnails", 0, "/a/", "/docs").initialFolder, "/a/Custom/Thumbnail");
  EXPECT_EQ(extensionDialog("Provider,", 0, "/a/", "/docs").filter, "All files (*.*)|*.*");
}

TEST(PageRules, FileTypeFilterFromTheGroups) {
  const std::vector<TypeLabel> groups = {{"1.  Web Links -", 1}, {"2.  Pictures -", 2}, {"3.  Sounds -", 3},
                                         {"7.  Tavo Formats -", 7}};
  const std::vector<TypeLabel> extensions = {{"HTM,", 1}, {"HTML,", 1}, {"RAM", 1}, {"JPG,", 2},
                                             {"GIF", 2},  {"Provider,", 0}};
  const DialogChoice web = fileTypeDialog(1, groups, extensions);
  // All files comes first. Each group with extensions follows, with its number and dash removed
  // and its extensions joined. Groups 3 and 7 therefore drop out, and the extension with group 0
  // belongs to none.
  EXPECT_EQ(web.filter,
            "All files (*.*)|*.*"
            "|Web Links  (*.htm, *.html, *.ram)|*.HTM;*.HTML;*.RAM"
            "|Pictures  (*.jpg, *.gif)|*.JPG;*.GIF");  // group 3 has no extensions
  // The index counts the filter's entries from 1. Group 1, second after All files, is 2 and group
  // 2 is 3; group 7 has no entry and gives 0.
  EXPECT_EQ(web.filterIndex, 2);
  EXPECT_EQ(fileTypeDialog(2, groups, extensions).filterIndex, 3);
  EXPECT_EQ(fileTypeDialog(7, groups, extensions).filterIndex, 0);
}

TEST(MaskedTime, WhatMayBeStored) {
  // A blank field may be spaces or underscores. A time with both fields blank is storable, and a
  // one-digit hour may leave its other digit blank. Minutes, once begun, must be two digits from
  // 00 to 59, and a blank minute field beside an hour is refused.
  const std::pair<const char*, bool> cases[] = {
      {"00:05", true}, {"12:59", true}, {" 1:05", true}, {"1 :05", true}, {"  :  ", true}, {"__:__", true},
      {"1 :  ", false}, {"1_:__", false}, {"1:", false}, {"12:3 ", false}, {"12:60", false}, {"ab:cd", false},
  };
  for (const auto& [text, storable] : cases) EXPECT_EQ(isStorableMaskedTime(text), storable) << text;
}

}  // namespace
}  // namespace tavo::creator
