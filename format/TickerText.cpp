// SPDX-License-Identifier: Apache-2.0
#include "format/TickerText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <iterator>
#include <limits>
#include <utility>

#include "common/FileText.h"
#include "common/QxMisc.h"
#include "format/TextFile.h"

namespace tavo {

namespace {

// The first `limit` bytes of `text`, less the start of a UTF-8 character
// that the cut would split.
std::string_view cutAt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t n = limit;
  for (int back = 0; back < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++back) --n;
  return text.substr(0, n);
}

// Collects the fields of one line as it goes by, keeping of each what the
// mode keeps: the player keeps one byte more than it shows (so that the cut
// can see whether it splits a character) and one byte more than the longest
// hotlink (so that it sees a longer one).
class LineFields {
 public:
  explicit LineFields(ReadMode mode)
      : textCap_(mode == ReadMode::Player ? kMaxShownTextBytes + 1 : std::string::npos),
        linkCap_(mode == ReadMode::Player ? kMaxHotlinkBytes + 1 : std::string::npos),
        player_(mode == ReadMode::Player) {}

  // The next bytes of the line (no line end among them).
  void add(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t bar = field_ < 2 ? bytes.find('|') : std::string_view::npos;
      keep(bytes.substr(0, bar));
      if (bar == std::string_view::npos) return;
      ++field_;
      bytes.remove_prefix(bar + 1);
    }
  }

  TickerLine finish() {
    if (!player_) return {std::move(text_), std::move(link_)};
    return {std::string(cutAt(text_, kMaxShownTextBytes)), link_.size() > kMaxHotlinkBytes ? std::string() : std::move(link_)};
  }

 private:
  void keep(std::string_view bytes) {
    std::string* to = field_ == 0 ? &text_ : field_ == 1 ? &link_ : nullptr;
    if (!to) return;
    const std::size_t cap = field_ == 0 ? textCap_ : linkCap_;
    if (to->size() < cap) to->append(bytes.substr(0, cap - to->size()));
  }

  std::string text_, link_;
  int field_ = 0;
  std::size_t textCap_, linkCap_;
  bool player_;
};

TickerLine splitTickerLine(std::string_view line, ReadMode mode) {
  LineFields fields(mode);
  fields.add(line);
  return fields.finish();
}

constexpr std::size_t kPieceBytes = std::size_t{1} << 16;

// Reads up to `n` bytes at `offset`; the number read (0 at the end or on an error).
std::size_t readAt(std::FILE* file, std::uint64_t offset, char* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(::fileno(file), out + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// Calls fn(i) for each i in [0, n) where data[i] is a CR or an LF, in order:
// sixteen bytes at a time where the processor has SSE2.
template <typename Fn>
void forEachLineEndByte(const char* data, std::size_t n, Fn&& fn) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    while (mask != 0) {
      fn(i + static_cast<std::size_t>(__builtin_ctz(mask)));
      mask &= mask - 1;
    }
  }
#endif
  for (; i < n; ++i)
    if (data[i] == '\r' || data[i] == '\n') fn(i);
}

constexpr std::size_t kScanBytes = std::size_t{1} << 18;

}  // namespace

std::vector<TickerLine> parseTickerText(std::string_view bytes, ReadMode mode) {
  std::vector<TickerLine> lines;
  reserveLines(lines, bytes);
  auto add = [&](std::string_view line) {
    if (lines.size() < kMaxLinesKept) lines.push_back(splitTickerLine(line, mode));
  };
  if (mode == ReadMode::Player)
    forEachLineBeforeBlankEnd(bytes, add);
  else
    forEachLineBeforeEmptyEnd(bytes, add);
  return lines;
}

std::vector<TickerLine> readTickerText(const std::string& path, ReadMode mode) {
  // A piece of the file at a time: a huge file is never held whole.
  TickerTextLines reader = TickerTextLines::read(path, mode);
  std::vector<TickerLine> lines;
  while (!reader.atEnd()) {
    std::vector<TickerLine> some = reader.next(4096);
    lines.insert(lines.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
  }
  return lines;
}

TickerTextLines::TickerTextLines(std::string bytes, ReadMode mode) : bytes_(std::move(bytes)), mode_(mode) {
  // The same end as the whole-text readers: the lines they would give lie
  // before end_, and a line end at end_ itself starts no further line.
  const std::string_view text = bytes_;
  std::size_t cut = text.size();
  if (mode == ReadMode::Player) {
    std::size_t last = text.size();
    while (last > 0 && isWhiteSpaceByte(text[last - 1])) --last;
    cut = last;
    if (last > 0)
      while (cut < text.size() && text[cut] != '\r' && text[cut] != '\n') ++cut;
  } else {
    while (cut > 0 && (text[cut - 1] == '\r' || text[cut - 1] == '\n')) --cut;
  }
  end_ = cut;
}

TickerTextLines TickerTextLines::read(const std::string& path, ReadMode mode) {
  TickerTextLines lines;
  lines.mode_ = mode;
  std::FILE* opened = std::fopen(fileOnDisk(path).c_str(), "rbe");
  if (!opened) return lines;
  lines.file_.reset(opened, std::fclose);
  struct stat st {};
  // What readPresentationFile would not read has no lines.
  if (::fstat(::fileno(opened), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) > kMaxPresentationFileBytes)
    return {};
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);

  // The same end as the whole-text readers (see the constructor), found from
  // the end of the file backwards.
  std::string piece(kPieceBytes, '\0');
  std::uint64_t cut = size;
  bool found = false;
  while (cut > 0 && !found) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, cut));
    if (readAt(opened, cut - n, piece.data(), n) != n) return {};
    std::size_t i = n;
    if (mode == ReadMode::Player)
      while (i > 0 && isWhiteSpaceByte(piece[i - 1])) --i;
    else
      while (i > 0 && (piece[i - 1] == '\r' || piece[i - 1] == '\n')) --i;
    found = i > 0;
    cut -= n - i;
  }
  if (mode == ReadMode::Player && cut > 0) {
    // The rest of the line that holds the last visible byte: only blanks and
    // tabs can follow it before its line end.
    std::uint64_t at = cut;
    while (at < size) {
      const std::size_t got = readAt(opened, at, piece.data(), static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, size - at)));
      if (got == 0) break;
      const std::size_t stop = findLineEnd(std::string_view(piece.data(), got), 0);
      if (stop != std::string_view::npos) {
        at += stop;
        break;
      }
      at += got;
    }
    cut = at;
  }
  lines.end_ = cut;
  return lines;
}

std::string_view TickerTextLines::piece() {
  if (pos_ >= end_) return {};
  if (!file_) return std::string_view(bytes_).substr(pos_, end_ - pos_);
  if (pos_ < pieceStart_ || pos_ >= pieceStart_ + bytes_.size()) {
    bytes_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPieceBytes, end_ - pos_)));
    bytes_.resize(readAt(file_.get(), pos_, bytes_.data(), bytes_.size()));
    pieceStart_ = pos_;
    if (bytes_.empty()) {
      end_ = pos_;  // the file became shorter: its end is here
      return {};
    }
  }
  const std::size_t from = static_cast<std::size_t>(pos_ - pieceStart_);
  return std::string_view(bytes_).substr(from, static_cast<std::size_t>(std::min<std::uint64_t>(bytes_.size() - from, end_ - pos_)));
}

bool TickerTextLines::atEnd() const { return pos_ >= end_ || given_ >= kMaxLinesKept; }

std::vector<TickerLine> TickerTextLines::next(std::size_t count) {
  std::vector<TickerLine> lines;
  while (lines.size() < count && !atEnd()) {
    LineFields fields(mode_);
    for (std::string_view p = piece(); !p.empty(); p = piece()) {
      const std::size_t stop = findLineEnd(p, 0);
      fields.add(p.substr(0, stop));
      if (stop == std::string_view::npos) {
        pos_ += p.size();
        continue;
      }
      pos_ += stop + 1;
      // CR LF is one line end; a line end at end_ starts no further line.
      if (p[stop] == '\r') {
        const std::string_view after = piece();
        if (!after.empty() && after.front() == '\n') ++pos_;
      }
      break;
    }
    lines.push_back(fields.finish());
    ++given_;
  }
  if (atEnd()) {  // all given: the text is no longer needed
    bytes_ = {};
    file_.reset();
  }
  return lines;
}

TickerLineIndex TickerLineIndex::open(const std::string& path, ReadMode mode, std::uint64_t scanBytes) {
  TickerLineIndex index;
  index.text_ = TickerTextLines::read(path, mode);
  if (!index.text_.file_ || index.text_.end_ == 0) return {};
  index.scanEnd_ = index.text_.end_;
  index.count_ = 1;  // the first line starts at 0
  index.blockStarts_.push_back(0);
  index.scanMore(scanBytes);
  return index;
}

bool TickerLineIndex::scanMore(std::uint64_t bytes) {
  std::FILE* file = text_.file_.get();
  if (scanned() || !file) return true;
  // Every line end before the text's end starts a line (CR LF is one line
  // end), as TickerTextLines::next splits them.
  constexpr std::uint64_t kNone = ~std::uint64_t{0};
  const std::uint64_t stop = bytes >= scanEnd_ - scanAt_ ? scanEnd_ : scanAt_ + bytes;
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(kScanBytes, stop - scanAt_)));
  while (scanAt_ < stop && count_ < kMaxLinesKept) {
    const std::uint64_t at = scanAt_;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), stop - at));
    const std::size_t got = readAt(file, at, buffer.data(), want);
    if (got < want) scanEnd_ = at + got;  // the file became shorter: its end is here
    forEachLineEndByte(buffer.data(), got, [&](std::size_t i) {
      const std::uint64_t q = at + i;
      if (buffer[i] == '\n' && lastCr_ != kNone && q == lastCr_ + 1) {
        // The LF of a CR LF: the line after it starts one byte later.
        if (blockStarts_.back() == q) blockStarts_.back() = q + 1;
        return;
      }
      if (buffer[i] == '\r') lastCr_ = q;
      if (q + 1 >= scanEnd_ || count_ >= kMaxLinesKept) return;  // a line end at the end starts no line
      if (count_ % kLinesPerBlock == 0) blockStarts_.push_back(q + 1);
      ++count_;
    });
    scanAt_ = at + got;
    if (got == 0) break;
  }
  if (count_ >= kMaxLinesKept || scanAt_ >= scanEnd_) scanAt_ = scanEnd_;
  // A block read while the scan had not reached its end holds fewer lines
  // than it has now: it is read again when next asked for.
  std::erase_if(blocks_, [](const Block& b) { return b.lines.size() < kLinesPerBlock; });
  return scanned();
}

// While the scan goes on, the last line started may go on past the bytes
// scanned: only the lines before it are known whole.
std::size_t TickerLineIndex::countBeforeScanEnd() const { return count_ > 0 ? count_ - 1 : 0; }

TickerLine TickerLineIndex::line(std::size_t n) {
  if (n >= count()) return {};
  const std::size_t number = n / kLinesPerBlock;
  auto block = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& b) { return b.number == number; });
  if (block == blocks_.end()) {
    // A reader of the same file from the block's first line on.
    TickerTextLines reader = text_;
    reader.bytes_.clear();
    reader.pieceStart_ = 0;
    reader.pos_ = blockStarts_[number];
    reader.given_ = number * kLinesPerBlock;
    Block read{number, reader.next(std::min(kLinesPerBlock, count() - number * kLinesPerBlock))};
    ++blocksRead_;
    if (blocks_.size() >= kBlocksKept) blocks_.erase(blocks_.begin());
    blocks_.push_back(std::move(read));
    block = blocks_.end() - 1;
  } else if (block != blocks_.end() - 1) {
    std::rotate(block, block + 1, blocks_.end());  // the most recently used last
    block = blocks_.end() - 1;
  }
  const std::size_t at = n % kLinesPerBlock;
  return at < block->lines.size() ? block->lines[at] : TickerLine{};
}

std::string formatTickerText(const std::vector<TickerLine>& rows) {
  std::string out;
  for (const TickerLine& row : rows) {
    if (row.text.empty() && row.hotlink.empty()) continue;
    appendCrLfLine(out, row.text + "|" + row.hotlink);
  }
  return out;
}

bool writeTickerText(const std::string& path, const std::vector<TickerLine>& rows, std::string* error) {
  return writeFileAtomic(fileOnDisk(path), formatTickerText(rows), error);
}

}  // namespace tavo
