#include "format/TickerText.h"

#include <utility>

#include "common/FileText.h"
#include "common/QxMisc.h"
#include "format/TextFile.h"

namespace tavo {

namespace {

TickerLine splitTickerLine(std::string_view line) { return {getField(line, 1, '|'), getField(line, 2, '|')}; }

}  // namespace

std::vector<TickerLine> parseTickerText(std::string_view bytes, ReadMode mode) {
  std::vector<TickerLine> lines;
  reserveLines(lines, bytes);
  auto add = [&](std::string_view line) {
    if (lines.size() < kMaxLinesKept) lines.push_back(splitTickerLine(line));
  };
  if (mode == ReadMode::Player)
    forEachLineBeforeBlankEnd(bytes, add);
  else
    forEachLineBeforeEmptyEnd(bytes, add);
  return lines;
}

std::vector<TickerLine> readTickerText(const std::string& path, ReadMode mode) {
  const FileBytes file = readPresentationFile(fileOnDisk(path));
  return parseTickerText(file.bytes, mode);
}

TickerTextLines::TickerTextLines(std::string bytes, ReadMode mode) : bytes_(std::move(bytes)) {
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
  return TickerTextLines(readPresentationFile(fileOnDisk(path)).bytes, mode);
}

bool TickerTextLines::atEnd() const { return pos_ >= end_ || given_ >= kMaxLinesKept; }

std::vector<TickerLine> TickerTextLines::next(std::size_t count) {
  std::vector<TickerLine> lines;
  const std::string_view text = std::string_view(bytes_).substr(0, end_);
  while (lines.size() < count && !atEnd()) {
    std::size_t stop = pos_;
    while (stop < end_ && text[stop] != '\n' && text[stop] != '\r') ++stop;
    lines.push_back(splitTickerLine(text.substr(pos_, stop - pos_)));
    ++given_;
    pos_ = (stop + 1 < end_ && text[stop] == '\r' && text[stop + 1] == '\n') ? stop + 2 : stop + 1;
  }
  if (atEnd()) bytes_ = {};  // all given: the text is no longer needed
  return lines;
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
