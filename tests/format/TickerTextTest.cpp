// SPDX-License-Identifier: Apache-2.0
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

// Read from a file a 64 KB piece at a time: the same lines, wherever the
// pieces fall (inside a line, a field, between CR and LF, in a long run of
// white space at the end).
TEST(TickerText, LinesReadFromAFileInPiecesAreTheWholeText) {
  const std::size_t piece = 65536;
  const std::string fill(piece - 3, 'x');
  std::vector<std::string> texts = {
      "Sale today|price.htm\r\n",
      "first\r\n\r\nthird\r\n\r\n \t\r\n\r\n",
      "one\rtwo\r",
      "a\r\rb\n\r\nc|x|y \r\n",
      "",
      "\r\n  \r\n\t",
      "ab" + fill + "\r\nnext|link\r\n",      // CR LF just at the first piece's end
      "ab" + fill.substr(1) + "\r\nnext\r\n",  // CR the piece's last byte, LF the next one's first
      "a|" + fill + "|" + fill + "\r\nafter",  // fields across pieces
      "last|l\r\n" + std::string(3 * piece, ' ') + "\r\n" + std::string(piece, '\n'),
      "tail blanks stay  \t" + std::string(piece, '\t') + "\r\n",
      std::string(2 * piece + 17, 'y') + "|" + std::string(kMaxHotlinkBytes - 5, 'h') + "\r\nz",
  };
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (ReadMode mode : {ReadMode::Player, ReadMode::Editor})
      for (std::size_t batch : {1, 3}) {
        TempFolder dir;
        dir.write("Ticker.txt", texts[i]);
        TickerTextLines reader = TickerTextLines::read(dir / "Ticker.txt", mode);
        Lines all;
        for (int guard = 0; !reader.atEnd() && guard < 100; ++guard) {
          const Lines some = reader.next(batch);
          all.insert(all.end(), some.begin(), some.end());
        }
        EXPECT_EQ(all, parseTickerText(texts[i], mode)) << "text " << i << " in batches of " << batch;
      }
}

// The lines by number: for every text the same lines as the whole-text
// reader, asked for in any order, wherever the line ends fall against the
// blocks of lines and the scan's pieces.
TEST(TickerLineIndex, GivesTheLinesOfTheWholeTextByNumberInAnyOrder) {
  const std::size_t scan = std::size_t{1} << 18;
  std::string many;
  for (int n = 0; n < 300; ++n) many += "line " + std::to_string(n) + (n % 3 ? "|l\r\n" : n % 2 ? "\n" : "\r");
  std::vector<std::string> texts = {
      "Sale today|price.htm\r\n",
      "first\r\n\r\nthird\r\n\r\n \t\r\n\r\n",
      "one\ntwo",
      "one\rtwo\r",
      "a\r\rb\n\r\nc|x|y \r\n",
      "\r\n\r\nstarts empty|l\r",
      "",
      "\r\n  \r\n\t",
      many,
      std::string(128, '\n') + "after 128 empty lines",  // a block of empty lines
      std::string(scan - 1, 'x') + "\r\nCR LF across the scan's pieces\r\nlast",
      std::string(scan - 1, 'x') + "\rCR alone at a piece's end\n\nlast",
      "long|" + std::string(3 * scan, 'y') + "\r\nnext|n",
  };
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (ReadMode mode : {ReadMode::Player, ReadMode::Editor}) {
      SCOPED_TRACE("text " + std::to_string(i) + (mode == ReadMode::Player ? " player" : " editor"));
      TempFolder dir;
      dir.write("Ticker.txt", texts[i]);
      const Lines expected = parseTickerText(texts[i], mode);
      TickerLineIndex index = TickerLineIndex::open(dir / "Ticker.txt", mode);
      EXPECT_TRUE(index.scanned());
      ASSERT_EQ(index.count(), expected.size());
      for (std::size_t n = expected.size(); n-- > 0;) ASSERT_EQ(index.line(n), expected[n]) << "line " << n;
      for (std::size_t n = 0; n < expected.size(); n += 7) ASSERT_EQ(index.line(n), expected[n]) << "line " << n;
      EXPECT_EQ(index.line(expected.size()), TickerLine{});

      // Scanned in parts of a few bytes, so that the parts end inside lines,
      // between a CR and its LF, and in blocks already read: every line
      // counted on the way is whole, and the end is the same.
      TickerLineIndex parts = TickerLineIndex::open(dir / "Ticker.txt", mode, 1);
      const std::uint64_t steps[] = {1, 2, 5, 4099};
      std::size_t known = 0;
      for (std::size_t step = 0; !parts.scanned(); ++step) {
        ASSERT_GE(parts.count(), known);
        ASSERT_LE(parts.count(), expected.size());
        if (parts.count() > known) {
          known = parts.count();
          ASSERT_EQ(parts.line(known - 1), expected[known - 1]) << "line " << known - 1;
        }
        ASSERT_EQ(parts.line(known), TickerLine{}) << "a line not yet scanned";
        parts.scanMore(steps[step % std::size(steps)]);
      }
      ASSERT_EQ(parts.count(), expected.size());
      for (std::size_t n = 0; n < expected.size(); ++n) ASSERT_EQ(parts.line(n), expected[n]) << "line " << n;
    }
  TempFolder dir;
  EXPECT_EQ(TickerLineIndex::open(dir / "missing.txt", ReadMode::Player).count(), 0u);
  EXPECT_TRUE(TickerLineIndex::open(dir / "missing.txt", ReadMode::Player, 1).scanned());
}

// Opened with a limit, a long text is scanned only as far as asked: its
// first lines are at hand, and the rest comes with scanMore.
TEST(TickerLineIndex, ScansOnlyThePartAskedForUntilToldToGoOn) {
  TempFolder dir;
  std::string text;
  for (int n = 0; n < 20000; ++n) text += "Ticker line " + std::to_string(n) + "|http://example.com/" + std::to_string(n) + "\r\n";
  dir.write("Ticker.txt", text);
  TickerLineIndex index = TickerLineIndex::open(dir / "Ticker.txt", ReadMode::Player, 4096);
  EXPECT_FALSE(index.scanned());
  EXPECT_LT(index.bytesScanned(), text.size() / 4);
  const std::size_t first = index.count();
  ASSERT_GT(first, 10u);
  ASSERT_LT(first, 2000u);
  EXPECT_EQ(index.line(first - 1), (TickerLine{"Ticker line " + std::to_string(first - 1), "http://example.com/" + std::to_string(first - 1)}));
  EXPECT_EQ(index.line(19999), TickerLine{});
  while (!index.scanMore(64 * 1024)) {
  }
  EXPECT_EQ(index.bytesScanned(), text.size() - 2);  // the line end at the end is no line's start
  ASSERT_EQ(index.count(), 20000u);
  EXPECT_EQ(index.line(19999), (TickerLine{"Ticker line 19999", "http://example.com/19999"}));
}

// A long text costs the lines asked for: a line far into the file reads its
// block of lines only, and the lines near it come from the blocks kept.
TEST(TickerLineIndex, ReadsOnlyTheBlocksOfTheLinesAskedFor) {
  TempFolder dir;
  std::string text;
  for (int n = 0; n < 20000; ++n) text += "Ticker line " + std::to_string(n) + "|http://example.com/" + std::to_string(n) + "\r\n";
  dir.write("Ticker.txt", text);
  TickerLineIndex index = TickerLineIndex::open(dir / "Ticker.txt", ReadMode::Player);
  ASSERT_EQ(index.count(), 20000u);
  EXPECT_EQ(index.blocksRead(), 0u);
  EXPECT_EQ(index.line(12345), (TickerLine{"Ticker line 12345", "http://example.com/12345"}));
  EXPECT_EQ(index.blocksRead(), 1u);
  // Both ways from there, across a block's edge, and back: two blocks in all.
  for (int n = 12345; n >= 12345 - 60; --n) index.line(n);
  for (int n = 12345 - 60; n <= 12345 + 5; ++n) index.line(n);
  EXPECT_EQ(index.blocksRead(), 2u);
  EXPECT_EQ(index.line(19999), (TickerLine{"Ticker line 19999", "http://example.com/19999"}));
  EXPECT_EQ(index.line(0), (TickerLine{"Ticker line 0", "http://example.com/0"}));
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

// A line of megabytes: the player keeps of its text what the ticker can show,
// cut between characters, and of its hotlink all or nothing; the editor,
// which writes the line back, keeps it whole.
TEST(TickerText, ThePlayerKeepsOfALongLineWhatTheTickerCanShow) {
  const std::string link = "http://example.com/news";
  const std::string longLink = "http://example.com/" + std::string(kMaxHotlinkBytes, 'a');
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  std::string euros;
  while (euros.size() < 2 * kMaxShownTextBytes) euros += euro;
  struct Case {
    const char* what;
    std::string line;
    std::string text, hotlink;  // what the player keeps
  };
  const Case cases[] = {
      {"plain text", std::string(3 << 20, 'x') + "|" + link, std::string(kMaxShownTextBytes, 'x'), link},
      {"just at the limit", std::string(kMaxShownTextBytes, 'y') + "|" + link, std::string(kMaxShownTextBytes, 'y'), link},
      // 16384 = 2 + 3 * 5460 + 2: the cut would split the 5461st euro sign, so it ends before it.
      {"three-byte characters", "ab" + euros + "|" + link, "ab" + euros.substr(0, 3 * 5460), link},
      {"a hotlink too long to be a link", "Sale|" + longLink + "|third", "Sale", ""},
      {"the longest hotlink kept", "Sale|" + longLink.substr(0, kMaxHotlinkBytes), "Sale",
       longLink.substr(0, kMaxHotlinkBytes)},
      {"a huge third field", "Sale|" + link + "|" + std::string(2 << 20, 'z'), "Sale", link},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = "before|b\r\n" + c.line + "\r\nafter|a\r\n";
    const Lines expected = {{"before", "b"}, {c.text, c.hotlink}, {"after", "a"}};
    EXPECT_EQ(parseTickerText(bytes, ReadMode::Player), expected);
    TickerTextLines reader(bytes, ReadMode::Player);
    EXPECT_EQ(reader.next(10), expected);
    // The editor keeps the line as written.
    const Lines rows = parseTickerText(bytes, ReadMode::Editor);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].text + "|" + rows[1].hotlink, c.line.substr(0, c.line.find('|', c.line.find('|') + 1)));
  }
  // From a file of one line and no line end, as a damaged or hostile file may be.
  TempFolder dir;
  dir.write("Ticker.txt", std::string(20 << 20, 'w'));
  TickerTextLines reader = TickerTextLines::read(dir / "Ticker.txt", ReadMode::Player);
  EXPECT_EQ(reader.next(5), (Lines{{std::string(kMaxShownTextBytes, 'w'), ""}}));
  EXPECT_TRUE(reader.atEnd());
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
