// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "common/LowerCaseSort.h"
#include "common/QxMisc.h"

namespace tavo {
namespace {

// One getField call: the text, the field number counted from 1, the separator, and the field
// expected back.
struct FieldCase {
  const char* text;
  int n;
  char sep;
  const char* expected;
};

// The cases pin the edges: a number past the last field or 0 gives an empty string, adjacent
// separators hold an empty field, a trailing separator adds an empty last field, and blanks around
// a field stay.
TEST(GetField, TakesTheTextBetweenSeparators) {
  const FieldCase cases[] = {
      {"a|b|c", 1, '|', "a"},     {"a|b|c", 2, '|', "b"},   {"a|b|c", 3, '|', "c"},
      {"a|b|c", 4, '|', ""},      {"|x", 1, '|', ""},       {"|x", 2, '|', "x"},
      {"", 1, '|', ""},           {"abc", 1, '|', "abc"},   {"abc", 0, '|', ""},
      {"a||c", 2, '|', ""},       {" a | b ", 2, '|', " b "},  // not trimmed
      {"k=v=w", 2, '=', "v"},     {"line|", 2, '|', ""},
  };
  for (const auto& c : cases) EXPECT_EQ(getField(c.text, c.n, c.sep), c.expected) << c.text << " #" << c.n;
}

// Counting starts after the last separator, so a path ending in "/" gives an empty field 1 and its
// last folder name at 2.
TEST(GetFieldFromEnd, CountsFromTheLastSeparator) {
  EXPECT_EQ(getFieldFromEnd("/data/Harbour Town/Town News/", 2, '/'), "Town News");
  EXPECT_EQ(getFieldFromEnd("/data/Harbour Town/Town News/", 1, '/'), "");
  EXPECT_EQ(getFieldFromEnd("C:\\a\\b\\", 2, '\\'), "b");
  EXPECT_EQ(getFieldFromEnd("a|b|c", 1, '|'), "c");
  EXPECT_EQ(getFieldFromEnd("a|b|c", 3, '|'), "a");
  EXPECT_EQ(getFieldFromEnd("a|b|c", 4, '|'), "");
  EXPECT_EQ(getFieldFromEnd("abc", 1, '|'), "abc");
  EXPECT_EQ(getFieldFromEnd("", 1, '|'), "");
}

// Either separator ends a field, so "Image1=beach.jpg|Sunset|Slideshow Beach" splits at '=' and
// both '|' into four fields.
TEST(GetField2, SplitsAtEitherSeparator) {
  EXPECT_EQ(getField2("Image1=beach.jpg|Sunset|Slideshow Beach", 1, '=', '|'), "Image1");
  EXPECT_EQ(getField2("Image1=beach.jpg|Sunset|Slideshow Beach", 2, '=', '|'), "beach.jpg");
  EXPECT_EQ(getField2("Image1=beach.jpg|Sunset|Slideshow Beach", 3, '=', '|'), "Sunset");
  EXPECT_EQ(getField2("Image1=beach.jpg|Sunset|Slideshow Beach", 4, '=', '|'), "Slideshow Beach");
  EXPECT_EQ(getField2("Image1=beach.jpg", 3, '=', '|'), "");
}

// Empty text has no fields at all, while a trailing comma still counts an empty field: "abc," has
// 2.
TEST(FieldCount, CountsSeparatorsPlusOne) {
  EXPECT_EQ(fieldCount("", ','), 0);
  EXPECT_EQ(fieldCount("abc", ','), 1);
  EXPECT_EQ(fieldCount("abc,", ','), 2);
  EXPECT_EQ(fieldCount("a,b,c", ','), 3);
}

// A field that does not exist is never created: "Ticker On,Media Controls On" has two fields, so
// setting field 3 returns it unchanged, while the version with a trailing comma has an empty third
// field to replace.
TEST(SetField, ReplacesOnlyAnExistingField) {
  EXPECT_EQ(setField("Ticker On,Media Controls On,", 3, ',', "intro.txt"), "Ticker On,Media Controls On,intro.txt");
  EXPECT_EQ(setField("Ticker On,Media Controls On", 3, ',', "intro.txt"), "Ticker On,Media Controls On");
  EXPECT_EQ(setField("a,b,c", 2, ',', "X"), "a,X,c");
  EXPECT_EQ(setField("a,b,c", 1, ',', ""), ",b,c");
  EXPECT_EQ(setField("", 1, ',', "x"), "");
}

TEST(AfterLast, TakesTheRestOrTheWhole) {
  EXPECT_EQ(afterLast("http://example.com/files/update.zip", '/'), "update.zip");
  EXPECT_EQ(afterLast("update.zip", '/'), "update.zip");
  EXPECT_EQ(afterLast("folder/", '/'), "");
}

TEST(TextFunctions, DoubleAndUndoubleCharacters) {
  EXPECT_EQ(doubleChar("Fish & Chips", '&'), "Fish && Chips");
  EXPECT_EQ(undoubleChar("Fish && Chips", '&'), "Fish & Chips");
  // An odd run keeps one spare: "&&&" becomes "&&", the first pair undoubled and the lone third
  // kept.
  EXPECT_EQ(undoubleChar("a&&&b", '&'), "a&&b");
  EXPECT_EQ(collapseRuns("a&&&b&&c&d", '&'), "a&b&c&d");
  EXPECT_EQ(removeChar("a-b-c", '-'), "abc");
  // Every repeat of the character at either end is stripped, not just one.
  EXPECT_EQ(trimChar("\"\"quoted\"", '"'), "quoted");
  // The explicit length keeps the \x01 byte's string whole; tab and \x01 go while DEL (\x7f)
  // stays.
  EXPECT_EQ(removeControlChars(std::string("a\tb\x01" "c\x7f", 6)), "abc\x7f");
  EXPECT_EQ(dropLastChar("abc"), "ab");
  EXPECT_EQ(dropLastChar(""), "");
  EXPECT_EQ(dropLastCharIf("folder/", '/'), "folder");
  EXPECT_EQ(dropLastCharIf("folder", '/'), "folder");
  EXPECT_EQ(lastChar("abc"), "c");
  EXPECT_EQ(lastChar(""), "");
  EXPECT_EQ(appendCharIfMissing("folder", '/'), "folder/");
  EXPECT_EQ(appendCharIfMissing("folder/", '/'), "folder/");
  EXPECT_EQ(appendCharIfMissing("", '/'), "/");
  // The position counts from 1, so 12 starts at the "T" after "Subscriber "; 0 also gives the
  // whole text, and a start past the end gives an empty string.
  EXPECT_EQ(copyFrom("Subscriber Town News", 12), "Town News");
  EXPECT_EQ(copyFrom("abc", 9), "");
  EXPECT_EQ(copyFrom("abc", 0), "abc");
}

TEST(TextFunctions, CapitalizeWordsGivesTheTitleForm) {
  EXPECT_EQ(capitalizeWords("content provider"), "Content Provider");
  EXPECT_EQ(capitalizeWords("SLIDESHOW"), "Slideshow");
  // A word starts after a blank, a hyphen or a dot, and the rest of each word is lowered.
  EXPECT_EQ(capitalizeWords("self-extracting exe.file"), "Self-Extracting Exe.File");
  EXPECT_EQ(capitalizeWords(""), "");
}

TEST(TextFunctions, CaseIsIgnoredForWesternLetters) {
  EXPECT_TRUE(equalsIgnoreCase("RunPlayList", "runplaylist"));
  // Case folding covers the Windows-1252 accented letters as well as ASCII.
  EXPECT_TRUE(equalsIgnoreCase("\xC9t\xE9", "\xE9T\xC9"));  // Windows-1252 E acute
  EXPECT_FALSE(equalsIgnoreCase("abc", "abd"));
  EXPECT_TRUE(startsWithIgnoreCase("SLIDESHOW Beach", "SlideShow"));
  EXPECT_FALSE(startsWithIgnoreCase("Slide", "SlideShow"));
}

// Listing order: by lower case (Western letters too), names equal but for
// case as written; the case-blind sort keeps those in the order given.
TEST(TextFunctions, NamesSortAsListedWithoutRegardToCase) {
  // The input mixes three spellings of "alpha" and two of "b" so the two sorts differ only in how
  // they order case variants; the accented names land after "Zed" in both.
  const std::vector<std::string> given = {"beta", "\xC9t\xE9", "Alpha", "alpha", "B", "b", "ALPHA", "\xE9t\xE9", "10", "Zed"};
  std::vector<std::string> listed = given;
  sortNamesAsListed(listed);
  EXPECT_EQ(listed, (std::vector<std::string>{"10", "ALPHA", "Alpha", "alpha", "B", "b", "beta", "Zed", "\xC9t\xE9", "\xE9t\xE9"}));
  std::vector<std::string> caseBlind = given;
  // AsGiven keeps "Alpha", "alpha", "ALPHA" in input order, where sortNamesAsListed puts upper
  // case first.
  sortByLowerAnsi(caseBlind, LowerAnsiTies::AsGiven);
  EXPECT_EQ(caseBlind, (std::vector<std::string>{"10", "Alpha", "alpha", "ALPHA", "B", "b", "beta", "Zed", "\xC9t\xE9", "\xE9t\xE9"}));
  std::vector<std::string> none;
  sortNamesAsListed(none);
  EXPECT_TRUE(none.empty());
}

TEST(PathFunctions, BaseNameAndDriveRoot) {
  // The extension cut starts at the first dot of the last name, so "clip.final.avi" gives "clip";
  // a dot in a folder name alone cuts nothing.
  EXPECT_EQ(baseName("C:\\videos\\clip.final.avi"), "clip");
  EXPECT_EQ(baseName("/media/videos/clip.final.avi"), "clip");
  EXPECT_EQ(baseName("clip"), "clip");
  EXPECT_EQ(baseName("/media/my.videos/clip"), "/media/my.videos/clip");
  EXPECT_EQ(driveRoot("d:\\setup\\TavoPlayer.exe"), "d:\\");
  // Only a drive letter gives a root; UNC and POSIX paths give empty.
  EXPECT_EQ(driveRoot("\\\\server\\share\\x"), "");
  EXPECT_EQ(driveRoot("/media/cdrom/x"), "");
  EXPECT_EQ(lastPathName("/data/Harbour Town/"), "Harbour Town");
  EXPECT_EQ(folderOf("/data/file.txt"), "/data/");
  EXPECT_EQ(withTrailingSeparator("/data"), "/data/");
  // Several trailing separators collapse to one.
  EXPECT_EQ(withTrailingSeparator("/data//"), "/data/");
  EXPECT_EQ(withTrailingSeparator("/"), "/");
}

TEST(PathFunctions, WildcardsMatchWithoutCase) {
  EXPECT_TRUE(wildcardMatch("*.*", "a.txt"));
  EXPECT_TRUE(wildcardMatch("*.JPG", "beach.jpg"));
  EXPECT_TRUE(wildcardMatch("clip?.avi", "clip1.avi"));
  // '?' matches exactly one character, and the pattern must cover the whole name, so "clip12.avi"
  // and "notes.txt.bak" fail.
  EXPECT_FALSE(wildcardMatch("clip?.avi", "clip12.avi"));
  EXPECT_TRUE(wildcardMatch("*", ""));
  EXPECT_FALSE(wildcardMatch("*.txt", "notes.txt.bak"));
}

}  // namespace
}  // namespace tavo
