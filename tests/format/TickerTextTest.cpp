#include <gtest/gtest.h>

#include "format/TickerText.h"
#include "tests/support/TempFolder.h"

namespace tavo {
namespace {

using test::readFile;
using test::TempFolder;

using Lines = std::vector<TickerLine>;

TEST(TickerText, PlayerReadsUntilOnlyWhiteSpaceIsLeft) {
  const struct {
    const char* bytes;
    Lines expected;
  } cases[] = {
      {"Sale today|price.htm\r\n", {{"Sale today", "price.htm"}}},
      {"no hotlink\r\n", {{"no hotlink", ""}}},
      {"a|b|dropped third\r\n", {{"a", "b"}}},
      {"first\r\n\r\nthird\r\n\r\n \t\r\n\r\n", {{"first", ""}, {"", ""}, {"third", ""}}},
      {"one\ntwo", {{"one", ""}, {"two", ""}}},          // LF only, no final line end
      {"one\rtwo\r", {{"one", ""}, {"two", ""}}},        // CR only
      {" padded | link ", {{" padded ", " link "}}},   // not trimmed
      {"|only link", {{"", "only link"}}},
      {"", {}},
      {"\r\n  \r\n\t", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseTickerText(c.bytes, ReadMode::Player), c.expected) << c.bytes;
}

TEST(TickerText, EditorReadsEveryLine) {
  EXPECT_EQ(parseTickerText("first\r\n\r\nthird|x\r\n \r\n\r\n\n", ReadMode::Editor),
            (Lines{{"first", ""}, {"", ""}, {"third", "x"}, {" ", ""}}));
}

// The player takes a long ticker a batch at a time: whatever the batch size,
// the batches put together are the lines of the whole-text reader.
TEST(TickerText, LinesInBatchesAreTheWholeText) {
  const char* texts[] = {
      "Sale today|price.htm\r\n",
      "first\r\n\r\nthird\r\n\r\n \t\r\n\r\n",
      "one\ntwo",
      "one\rtwo\r",
      "a\r\rb\n\r\nc|x|y \r\n",  // CR CR, LF CR LF: empty lines between
      "last line with blanks  \t\r\n\r\n",
      "\r\n\r\nstarts empty|l\r",
      "",
      "\r\n  \r\n\t",
  };
  for (const char* text : texts)
    for (ReadMode mode : {ReadMode::Player, ReadMode::Editor})
      for (std::size_t batch : {1, 2, 3, 50}) {
        TickerTextLines reader(text, mode);
        Lines all;
        for (int guard = 0; !reader.atEnd() && guard < 100; ++guard) {
          const Lines some = reader.next(batch);
          EXPECT_LE(some.size(), batch);
          EXPECT_FALSE(some.empty()) << "a batch before the end gives at least one line";
          all.insert(all.end(), some.begin(), some.end());
        }
        EXPECT_TRUE(reader.atEnd());
        EXPECT_TRUE(reader.next(batch).empty());
        EXPECT_EQ(all, parseTickerText(text, mode)) << text << " in batches of " << batch;
      }
}

TEST(TickerText, LinesInBatchesReadTheFileWhateverTheCaseOfItsName) {
  TempFolder dir;
  dir.write("ticker.txt", "one|a\r\ntwo\r\nthree|c\r\n");
  TickerTextLines reader = TickerTextLines::read(dir / "Ticker.Txt", ReadMode::Player);
  EXPECT_EQ(reader.next(2), (Lines{{"one", "a"}, {"two", ""}}));
  EXPECT_EQ(reader.next(2), (Lines{{"three", "c"}}));
  EXPECT_TRUE(reader.atEnd());
  EXPECT_TRUE(TickerTextLines::read(dir / "missing.txt", ReadMode::Player).atEnd());
}

TEST(TickerText, WriterSkipsEmptyRowsAndAlwaysWritesTheBar) {
  TempFolder dir;
  const std::string path = dir / "Ticker.txt";
  ASSERT_TRUE(writeTickerText(path, {{"Hello", ""}, {"", ""}, {"", "only.htm"}, {"Two\r\nlines", "x"}}));
  EXPECT_EQ(readFile(path), "Hello|\r\n|only.htm\r\nTwo  lines|x\r\n");
  // Editor save of a file read by the player drops the gap line and the third field.
  const Lines rows = readTickerText(dir.write("Adstream.txt", "a|b|c\n\nnext\n"), ReadMode::Editor);
  ASSERT_TRUE(writeTickerText(dir / "Adstream.txt", rows));
  EXPECT_EQ(readFile(dir / "Adstream.txt"), "a|b\r\nnext|\r\n");
  EXPECT_EQ(readTickerText(dir / "Adstream.txt", ReadMode::Player), (Lines{{"a", "b"}, {"next", ""}}));
  EXPECT_TRUE(readTickerText(dir / "missing.txt", ReadMode::Player).empty());
}

TEST(TickerText, TheFileNameIsMatchedWithoutCase) {
  TempFolder dir;
  dir.write("ticker.TXT", "shown|x\r\n");
  EXPECT_EQ(readTickerText(dir / "Ticker.Txt", ReadMode::Player), (Lines{{"shown", "x"}}));
  ASSERT_TRUE(writeTickerText(dir / "Ticker.txt", {{"new", ""}}));
  EXPECT_EQ(readFile(dir / "ticker.TXT"), "new|\r\n");
  EXPECT_EQ(readFile(dir / "Ticker.txt"), "<missing>");
}

}  // namespace
}  // namespace tavo
