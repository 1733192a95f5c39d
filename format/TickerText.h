// SPDX-License-Identifier: Apache-2.0
#pragma once
// Ticker text files ("Ticker.txt", "Adstream.txt" and any ".txt" file a link
// names): one item per line, the text, "|", the hotlink. Field 1 is the text,
// field 2 the hotlink (missing when the line has no "|"); anything after a
// second "|" is dropped. Fields are not trimmed.
//
// Readers take bytes or a path; a missing or unreadable file has no lines.
// The file name of a path is matched on disk without regard to case.
// Each reader goes over the file once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "format/ReadMode.h"

namespace tavo {

inline constexpr const char* kIdleTickerFileName = "Ticker.txt";
inline constexpr const char* kStreamingAdFileName = "Adstream.txt";

// The player shows the first few thousand characters of an item's text (the
// ticker's item limit, 4,000 UTF-16 units): its readers keep at most
// kMaxShownTextBytes of a line's text, more than any such text takes in the
// file (three bytes a unit at most), cut where no character is split, so
// that the item still knows it was cut. A hotlink longer than
// kMaxHotlinkBytes names nothing a program could open; the player drops it
// rather than follow a link cut short. A line of hundreds of megabytes thus
// costs the player a few kilobytes. The editor reads every line whole, since
// it writes them back.
inline constexpr std::size_t kMaxShownTextBytes = 16 * 1024;
inline constexpr std::size_t kMaxHotlinkBytes = 64 * 1024;

struct TickerLine {
  std::string text;
  std::string hotlink;
  bool operator==(const TickerLine&) const = default;
};

// Player: the lines up to the last one that holds anything besides white
// space (blanks, tabs, line ends); an empty line between others is an item
// with empty text. Editor: every line, for consecutive grid rows, but the
// empty lines at the end of the file (rows the editor would not write back).
std::vector<TickerLine> parseTickerText(std::string_view bytes, ReadMode mode);
std::vector<TickerLine> readTickerText(const std::string& path, ReadMode mode);

// The lines of a ticker text a few at a time, in the order and with the
// content parseTickerText gives, so that a long text costs its reader
// nothing until its lines are wanted. Read from a file, only the piece of it
// at hand is held (64 KB), never the whole file, and of each line only what
// the mode keeps.
class TickerTextLines {
 public:
  TickerTextLines() = default;
  TickerTextLines(std::string bytes, ReadMode mode);
  static TickerTextLines read(const std::string& path, ReadMode mode);

  // Up to `count` further lines (fewer at the end).
  std::vector<TickerLine> next(std::size_t count);
  bool atEnd() const;

 private:
  friend class TickerLineIndex;
  std::string_view piece();  // the bytes from pos_ on that are at hand (empty at the end)

  std::string bytes_;                // the whole text, or the file's piece at hand
  std::shared_ptr<std::FILE> file_;  // when reading a file
  std::uint64_t pieceStart_ = 0;     // the file offset of bytes_
  ReadMode mode_ = ReadMode::Player;
  std::uint64_t pos_ = 0, end_ = 0;
  std::size_t given_ = 0;
};

// The lines of a ticker text file by number, for the player's ticker, which
// shows only the few lines near its view: the file is scanned once for its
// line ends (a few milliseconds for a file of 200,000 lines), keeping the
// start of every kLinesPerBlock-th line; a line asked for is read with the
// lines of its block, and the last few blocks read are kept. The lines and
// their content are those parseTickerText gives. The file stays open, so a
// file replaced (renamed over) while the index lives is not seen.
//
// The scan may be done in parts: opened with a limit, the index knows the
// lines that start in the first bytes of the file, and scanMore goes on from
// there, so that a long text's first lines are at hand at once and the rest
// of the scan can wait. Until the scan is done, count() is the number of
// lines known so far (every line it counts is whole).
class TickerLineIndex {
 public:
  static constexpr std::size_t kLinesPerBlock = 64;
  static constexpr std::uint64_t kWholeFile = ~std::uint64_t{0};
  TickerLineIndex() = default;
  // Scans the first `scanBytes` of the file now (all of it by default).
  static TickerLineIndex open(const std::string& path, ReadMode mode, std::uint64_t scanBytes = kWholeFile);

  // Scans `bytes` further bytes (fewer at the end); true when the scan is done.
  bool scanMore(std::uint64_t bytes);
  bool scanned() const { return scanAt_ >= scanEnd_; }
  // How far the scan has come, in bytes from the start of the file.
  std::uint64_t bytesScanned() const { return scanAt_; }

  std::size_t count() const { return scanned() ? count_ : countBeforeScanEnd(); }
  // Line n (an empty line past the end, or if the file became unreadable).
  TickerLine line(std::size_t n);
  // How many blocks were read from the file since it was opened.
  std::size_t blocksRead() const { return blocksRead_; }

 private:
  struct Block {
    std::size_t number = 0;
    std::vector<TickerLine> lines;
  };
  static constexpr std::size_t kBlocksKept = 4;
  std::size_t countBeforeScanEnd() const;

  TickerTextLines text_;                  // the open file and its end
  std::vector<std::uint64_t> blockStarts_;  // offset of line k * kLinesPerBlock
  std::size_t count_ = 0;                 // lines started so far
  std::uint64_t scanAt_ = 0, scanEnd_ = 0;  // the scan's next byte and the text's end
  std::uint64_t lastCr_ = ~std::uint64_t{0};  // the last CR seen
  std::vector<Block> blocks_;  // most recently read last
  std::size_t blocksRead_ = 0;
};

// The editor's writer: rows in order, a row whose two cells are both empty is
// skipped, every other row becomes text + "|" + hotlink + CR LF. The file is
// replaced whole and atomically. Line ends inside a cell become blanks, and a
// "|" inside a text splits it when read again (there is no escape).
std::string formatTickerText(const std::vector<TickerLine>& rows);
bool writeTickerText(const std::string& path, const std::vector<TickerLine>& rows, std::string* error = nullptr);

}  // namespace tavo
