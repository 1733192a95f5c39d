// SPDX-License-Identifier: Apache-2.0
// The set library's rules: what a copy into a set ends in and what its cell
// then shows, when two set folders differ, and the link texts of the Tavo kinds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "creator/logic/PageRules.h"
#include "creator/logic/SetLibrary.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using tavo::test::TempFolder;

TEST(SetLibraryRules, CopyOutcomes) {
  TempFolder t;
  const std::string folder = t.mkdir("set");
  t.write("set/kept.jpg", "old");
  struct Case {
    const char* name;
    bool copied;
    bool answer;  // to the overwrite question
    bool asked;
    CopyOutcome expected;
  } cases[] = {
      {"new.jpg", true, true, false, CopyOutcome::Copied},
      {"kept.jpg", false, false, true, CopyOutcome::KeptExisting},
      {"missing.jpg", false, false, false, CopyOutcome::Failed},
      {"kept.jpg", false, true, true, CopyOutcome::Failed},  // Yes, and the copy then failed
  };
  for (const Case& c : cases) {
    const CopyOutcome got = copyIntoSet(
        {t.path() + "src/" + c.name, folder, true}, [&] { return c.answer; },
        [&](const std::string&, const std::string&, bool, const std::function<bool()>& ask) {
          if (c.asked) ask();
          return c.copied;
        });
    EXPECT_EQ(got, c.expected) << c.name;
  }
  EXPECT_EQ(cellTextAfter(CopyOutcome::Failed, "/a/b.jpg"), "");
  EXPECT_EQ(cellTextAfter(CopyOutcome::KeptExisting, "/a/b.jpg"), "b.jpg");
}

TEST(SetLibraryRules, SetFoldersDiffer) {
  TempFolder t;
  t.write("a/Thumbnail.ini", "x");
  t.write("a/p.jpg", "1");
  t.write("b/thumbnail.INI", "x");
  t.write("b/P.JPG", "1");
  t.write("c/Thumbnail.ini", "x");
  t.write("c/p.jpg", "2");
  t.write("d/Thumbnail.ini", "x");
  EXPECT_FALSE(setFoldersDiffer(t / "a", t / "b"));  // names without regard to case
  EXPECT_TRUE(setFoldersDiffer(t / "a", t / "c"));   // contents
  EXPECT_TRUE(setFoldersDiffer(t / "a", t / "d"));   // a file fewer
  EXPECT_TRUE(setFoldersDiffer(t / "a", t / "none"));
}

TEST(SetLibraryRules, LinkTexts) {
  // By the extension label the author clicked.
  EXPECT_EQ(linkText(linkKindOf("Provider,"), "News"), "Subscriber News");
  EXPECT_EQ(linkText(linkKindOf("Slideshows,"), "Beach"), "Slideshow Beach");
  EXPECT_EQ(linkText(linkKindOf("Thumbnails"), "Tours"), "Thumbnail Tours");
  EXPECT_EQ(linkText(linkKindOf("TavoSetup.exe"), ""), "TavoSetup");
  EXPECT_EQ(linkText(linkKindOf("PDF,"), "x.pdf"), "");
}

}  // namespace
}  // namespace tavo::creator
