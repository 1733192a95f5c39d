// SPDX-License-Identifier: Apache-2.0
#include "format/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "common/FileText.h"
#include "common/QxMisc.h"
#include "format/TextFile.h"

namespace tavo {

namespace {

constexpr std::uint32_t kNoEnd = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kMaxBlankRun = (std::uint32_t{1} << 30) - 1;
// Longest line a write may create (a line is addressed with 32 bits).
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 31;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string_view skipLeadingBlanks(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && isBlank(s[b])) ++b;
  return s.substr(b);
}

// toLowerAnsi as a table: the hash below folds every byte of every name.
const std::array<unsigned char, 256> kLowerAnsi = [] {
  std::array<unsigned char, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = static_cast<unsigned char>(toLowerAnsi(static_cast<char>(i)));
  return table;
}();

// FNV-1a over the lower-case bytes, then a final mix so that the low bits
// used for the slot and the high bits kept as the slot's tag spread well.
std::uint64_t nameHash(std::string_view name, std::uint64_t seed) {
  std::uint64_t h = 1469598103934665603ull ^ (seed * 0x9E3779B97F4A7C15ull);
  for (char c : name) {
    h ^= kLowerAnsi[static_cast<unsigned char>(c)];
    h *= 1099511628211ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// equalsIgnoreCase with the table above, for the name comparisons of the
// tables' probes.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && kLowerAnsi[static_cast<unsigned char>(a[i])] != kLowerAnsi[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

std::size_t slotCapacity(std::size_t count) {
  std::size_t cap = 8;
  while (cap < count * 2) cap <<= 1;
  return cap;
}

// The name tables are open addressing with linear probing. A slot holds the
// high half of its name's hash (the tag) and the entry's number + 1; 0 is a
// free slot. A probe reads an entry's line only when the tags agree, so a
// look-up touches one line however full the table is and however large the
// file. An entry's first slot is taken from the top bits of the hash, which
// the tag keeps: a table grows without hashing its names again.
constexpr std::uint64_t kTagMask = 0xFFFFFFFF00000000ull;

std::uint64_t makeSlot(std::uint64_t hash, std::uint32_t entry) { return (hash & kTagMask) | (std::uint64_t{entry} + 1); }
std::uint32_t slotEntry(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

// The first slot of `hash` (or of a slot's tag) in a table of `slots` slots, a power of two of at most 2^32.
std::size_t homeSlot(std::size_t slots, std::uint64_t hash) {
  return static_cast<std::size_t>(hash >> (64 - std::countr_zero(slots)));
}
constexpr std::size_t kMaxSlots = std::size_t{1} << 32;

// The slot of the first entry on `hash`'s probe sequence for which same(entry)
// holds, or the free slot that ends the sequence.
template <typename Same>
std::size_t probe(const std::vector<std::uint64_t>& slots, std::uint64_t hash, Same&& same) {
  const std::size_t mask = slots.size() - 1;
  const std::uint64_t tag = hash & kTagMask;
  for (std::size_t slot = homeSlot(slots.size(), hash);; slot = (slot + 1) & mask) {
    const std::uint64_t entry = slots[slot];
    if (entry == 0 || ((entry & kTagMask) == tag && same(slotEntry(entry)))) return slot;
  }
}

// A key to enter into the key table: its name's hash, its line and the
// header line of its section.
struct PendingKey {
  std::uint64_t hash;
  std::uint32_t line;
  std::uint32_t header;
};

// How many keys ahead a batch of look-ups fetches its slots: enough to keep
// several loads from memory under way while one key is compared.
constexpr std::size_t kPrefetchAhead = 16;

// Inlined on purpose: as a call of its own, a function that only prefetches
// is taken for one without effect and the call is dropped.
[[gnu::always_inline]] inline void prefetchSlot(const std::vector<std::uint64_t>& slots, std::uint64_t hash) {
  if (!slots.empty()) __builtin_prefetch(&slots[homeSlot(slots.size(), hash)], 0, 3);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::int64_t> parseProfileInteger(std::string_view value) {
  std::string_view s = trimView(value);
  if (s.empty() || s.size() > 20) return std::nullopt;
  std::size_t i = 0;
  if (s[0] == '+' || s[0] == '-') i = 1;
  if (i >= s.size()) return std::nullopt;
  for (std::size_t k = i; k < s.size(); ++k)
    if (!isDigit(s[k])) return std::nullopt;
  const std::string text(s);
  errno = 0;
  const long long n = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return n;
}

// ---- lines ------------------------------------------------------------------

namespace {

// The name of a section header line ("[name]") or a key line ("name=...").
std::string_view sectionNameOf(std::string_view raw) {
  const std::string_view inner = skipLeadingBlanks(raw).substr(1);
  return trimView(inner.substr(0, inner.find(']')));
}

std::string_view keyNameOf(std::string_view raw) {
  const std::string_view body = skipLeadingBlanks(raw);
  return trimView(body.substr(0, body.find('=')));
}

}  // namespace

std::string_view ProfileFile::nameOf(const Line& line) const {
  switch (kindOf(line)) {
    case Kind::Section: return sectionNameOf(textOf(line));
    case Kind::Key: return keyNameOf(textOf(line));
    default: return {};
  }
}

std::string_view ProfileFile::valueOf(const Line& line) const {
  const std::string_view text = textOf(line);
  const std::size_t eq = text.find('=');
  return eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
}

namespace {

// The kind of a line from its text.
template <typename KindT>
KindT classify(std::string_view raw) {
  const std::string_view body = skipLeadingBlanks(raw);
  if (body.empty()) return KindT::Blank;
  if (body.front() == '[') return KindT::Section;
  if (body.find('=') != std::string_view::npos) return KindT::Key;
  return KindT::Other;
}

}  // namespace

void ProfileFile::addLine(std::string_view raw, std::uint64_t offset) {
  const Kind kind = classify<Kind>(raw);
  if (kind == Kind::Blank && !lines_.empty() && kindOf(lines_.back()) == Kind::Blank) {
    Line& run = lines_.back();
    const std::uint64_t size = offset + raw.size() - run.offset;
    if ((run.meta >> 2) < kMaxBlankRun && size <= std::numeric_limits<std::uint32_t>::max()) {
      run.size = static_cast<std::uint32_t>(size);
      run.meta += 4;
      return;
    }
  }
  Line line;
  line.offset = offset;
  line.size = static_cast<std::uint32_t>(raw.size());
  line.meta = static_cast<std::uint32_t>(kind) | (kind == Kind::Blank ? 4u : 0u);
  lines_.push_back(line);
}

ProfileFile::Line ProfileFile::makeLine(std::string_view text) {
  Line line;
  line.offset = store_.size();
  line.size = static_cast<std::uint32_t>(text.size());
  store_.append(text);
  const Kind kind = classify<Kind>(text);
  line.meta = static_cast<std::uint32_t>(kind) | (kind == Kind::Blank ? 4u : 0u);
  return line;
}

// A key line: `name` + "=" + the value with its line ends made blanks. The
// texts go straight into store_, without a copy of their own.
ProfileFile::Line ProfileFile::makeKeyLine(std::string_view name, std::string_view value) {
  const std::uint64_t offset = store_.size();
  store_.reserve(offset + name.size() + 1 + value.size());
  store_.append(name);
  store_ += '=';
  return finishKeyLine(offset, value);
}

// The same with the text up to and including the "=" of a line already in store_.
ProfileFile::Line ProfileFile::makeKeyLine(std::uint64_t nameOffset, std::size_t nameSize, std::string_view value) {
  const std::uint64_t offset = store_.size();
  store_.reserve(offset + nameSize + value.size());  // from here on the texts in store_ stay where they are
  store_.append(store_.data() + nameOffset, nameSize);
  return finishKeyLine(offset, value);
}

ProfileFile::Line ProfileFile::finishKeyLine(std::uint64_t offset, std::string_view value) {
  const std::size_t valueAt = store_.size();
  store_.append(value);
  for (std::size_t i = valueAt; i < store_.size(); ++i)
    if (store_[i] == '\r' || store_[i] == '\n') store_[i] = ' ';
  Line line;
  line.offset = offset;
  line.size = static_cast<std::uint32_t>(store_.size() - offset);
  const Kind kind = classify<Kind>(textOf(line));
  line.meta = static_cast<std::uint32_t>(kind) | (kind == Kind::Blank ? 4u : 0u);
  return line;
}

// ---- index ------------------------------------------------------------------

int ProfileFile::findSection(std::string_view section) const {
  if (sectionSlots_.empty()) return -1;
  const std::string_view name = trimView(section);
  const std::uint64_t slot = sectionSlots_[probe(sectionSlots_, nameHash(name, 0), [&](std::uint32_t entry) {
    return sameName(nameOf(lines_[sections_[entry].header]), name);
  })];
  return slot == 0 ? -1 : static_cast<int>(slotEntry(slot));
}

int ProfileFile::findKey(int section, std::string_view key) const {
  const std::string_view name = trimView(key);
  return findKey(section, name, keyHash(section, name));
}

std::uint64_t ProfileFile::keyHash(int section, std::string_view name) {
  return nameHash(name, static_cast<std::uint64_t>(section + 1));
}

int ProfileFile::findKey(int section, std::string_view name, std::uint64_t hash) const {
  if (section < 0 || keySlots_.empty()) return -1;
  const Section& s = sections_[static_cast<std::size_t>(section)];
  const std::uint64_t slot = keySlots_[probe(keySlots_, hash, [&](std::uint32_t index) {
    return index > s.header && index < s.end && sameName(nameOf(lines_[index]), name);
  })];
  return slot == 0 ? -1 : static_cast<int>(slotEntry(slot));
}

void ProfileFile::reindex() {
  std::size_t headers = 0;
  for (const Line& line : lines_) headers += kindOf(line) == Kind::Section;
  sections_.clear();
  sections_.reserve(headers);
  sectionSlots_.assign(slotCapacity(headers), 0);

  // First a walk in file order that finds the sections (few) and hashes the
  // names of their keys; then the keys go into their table, each with its
  // slot fetched some keys ahead. A large file's table is far larger than the
  // processor's caches, so each key would otherwise wait for memory once.
  std::vector<PendingKey> keys;
  keys.reserve(lines_.size() - headers);
  int current = -1;
  for (std::uint32_t i = 0; i < lines_.size(); ++i) {
    const Kind kind = kindOf(lines_[i]);
    if (kind == Kind::Section) {
      if (current >= 0) sections_[static_cast<std::size_t>(current)].end = i;
      current = -1;
      const std::string_view name = nameOf(lines_[i]);
      const std::uint64_t hash = nameHash(name, 0);
      const std::size_t slot = probe(sectionSlots_, hash, [&](std::uint32_t entry) {
        return sameName(nameOf(lines_[sections_[entry].header]), name);
      });
      if (sectionSlots_[slot] != 0) continue;  // a repeated header: its lines belong to no section
      current = static_cast<int>(sections_.size());
      sections_.push_back({i, kNoEnd});
      sectionSlots_[slot] = makeSlot(hash, static_cast<std::uint32_t>(current));
    } else if (kind == Kind::Key && current >= 0) {
      keys.push_back({keyHash(current, nameOf(lines_[i])), i,
                      sections_[static_cast<std::size_t>(current)].header});
    }
  }
  if (current >= 0) sections_[static_cast<std::size_t>(current)].end = static_cast<std::uint32_t>(lines_.size());

  keySlots_.assign(slotCapacity(keys.size()), 0);
  indexedKeys_ = 0;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (k + kPrefetchAhead < keys.size()) prefetchSlot(keySlots_, keys[k + kPrefetchAhead].hash);
    const PendingKey& key = keys[k];
    const std::string_view name = nameOf(lines_[key.line]);
    // One walk of the probe sequence per name: it ends at the name's first
    // occurrence (a repeat, which does not count) or at the free slot it takes.
    const std::size_t slot = probe(keySlots_, key.hash, [&](std::uint32_t index) {
      return index > key.header && sameName(nameOf(lines_[index]), name);
    });
    if (keySlots_[slot] != 0) continue;
    keySlots_[slot] = makeSlot(key.hash, key.line);
    ++indexedKeys_;
  }
}

// ---- loading ----------------------------------------------------------------

ProfileFile ProfileFile::parse(std::string_view bytes) { return fromBytes(std::string(bytes)); }

ProfileFile ProfileFile::fromBytes(std::string&& bytes) {
  ProfileFile file;
  file.existed_ = true;
  file.store_ = std::move(bytes);
  const std::string_view text(file.store_);
  reserveLines(file.lines_, text);
  forEachLine(text, [&](std::string_view line) {
    file.addLine(line, static_cast<std::uint64_t>(line.data() - text.data()));
  });
  file.reindex();
  return file;
}

ProfileFile ProfileFile::load(const std::string& path) {
  FileBytes file = readPresentationFile(path);
  if (file.state == FileState::Read) return fromBytes(std::move(file.bytes));
  ProfileFile empty;
  empty.unreadable_ = file.state == FileState::Unreadable;
  empty.existed_ = empty.unreadable_;
  return empty;
}

// ---- readers ----------------------------------------------------------------

std::optional<std::string> ProfileFile::value(std::string_view section, std::string_view key) const {
  const int line = findKey(findSection(section), key);
  if (line < 0) return std::nullopt;
  return std::string(valueOf(lines_[static_cast<std::size_t>(line)]));
}

std::vector<std::optional<std::string_view>> ProfileFile::values(std::string_view section,
                                                                const std::vector<std::string_view>& keys) const {
  std::vector<std::optional<std::string_view>> out(keys.size());
  const int s = findSection(section);
  if (s < 0) return out;
  std::vector<std::uint64_t> hashes;
  hashes.reserve(keys.size());
  for (std::string_view key : keys) hashes.push_back(keyHash(s, trimView(key)));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i + kPrefetchAhead < keys.size()) prefetchSlot(keySlots_, hashes[i + kPrefetchAhead]);
    const int line = findKey(s, trimView(keys[i]), hashes[i]);
    if (line >= 0) out[i] = valueOf(lines_[static_cast<std::size_t>(line)]);
  }
  return out;
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  auto v = value(section, key);
  return v ? std::move(*v) : std::string(fallback);
}

std::int64_t ProfileFile::readInteger(std::string_view section, std::string_view key,
                                      std::int64_t fallback) const {
  const auto v = value(section, key);
  if (!v) return fallback;
  return parseProfileInteger(*v).value_or(fallback);
}

bool ProfileFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool ProfileFile::hasSection(std::string_view section) const { return findSection(section) >= 0; }

std::vector<std::string> ProfileFile::sectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.emplace_back(nameOf(lines_[s.header]));
  return names;
}

std::vector<std::string> ProfileFile::sectionLines(std::string_view section) const {
  std::vector<std::string> out;
  const int s = findSection(section);
  if (s < 0) return out;
  const Section& range = sections_[static_cast<std::size_t>(s)];
  for (std::uint32_t i = range.header + 1; i < range.end; ++i) {
    const Kind kind = kindOf(lines_[i]);
    if (kind == Kind::Key || kind == Kind::Other) out.emplace_back(skipLeadingBlanks(textOf(lines_[i])));
  }
  return out;
}

std::vector<ProfileEntry> ProfileFile::sectionEntries(std::string_view section) const {
  std::vector<ProfileEntry> out;
  const int s = findSection(section);
  if (s < 0) return out;
  const Section& range = sections_[static_cast<std::size_t>(s)];
  for (std::uint32_t i = range.header + 1; i < range.end; ++i)
    if (kindOf(lines_[i]) == Kind::Key)
      out.push_back({std::string(nameOf(lines_[i])), std::string(valueOf(lines_[i]))});
  return out;
}

std::vector<NumberedValue> ProfileFile::numberedValues(std::string_view section, std::string_view prefix) const {
  std::vector<NumberedValue> out;
  const int s = findSection(section);
  if (s < 0) return out;
  // Two keys have the same number exactly when their names are the same
  // without regard to case, so a repeated key is a repeated number: the first
  // occurrence counts, even when its value is empty. Keys found in ascending
  // order (the usual case) have no repeats and need no sorting.
  struct Found {
    int number;
    std::uint32_t line;
  };
  std::vector<Found> found;
  const Section& range = sections_[static_cast<std::size_t>(s)];
  bool ascending = true;
  for (std::uint32_t i = range.header + 1; i < range.end; ++i) {
    if (kindOf(lines_[i]) != Kind::Key) continue;
    const std::string_view name = nameOf(lines_[i]);
    if (!startsWithIgnoreCase(name, prefix)) continue;
    const std::string_view digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') continue;
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) continue;
    int number = 0;
    for (char c : digits) number = number * 10 + (c - '0');
    if (!found.empty() && number <= found.back().number) ascending = false;
    found.push_back({number, i});
  }
  if (!ascending) {
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.number < b.number; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Found& a, const Found& b) { return a.number == b.number; }),
                found.end());
  }
  out.reserve(found.size());
  for (const Found& f : found) {
    const std::string_view value = valueOf(lines_[f.line]);
    if (!value.empty()) out.push_back({f.number, std::string(value)});
  }
  return out;
}

// ---- writers ----------------------------------------------------------------

bool ProfileFile::validSectionName(std::string_view name) {
  const std::string_view t = trimView(name);
  if (t.empty() || t.size() > kMaxLineBytes) return false;
  for (char c : t)
    if (c == ']' || c == '\r' || c == '\n') return false;
  return true;
}

bool ProfileFile::validKeyName(std::string_view name) {
  const std::string_view t = trimView(name);
  if (t.empty() || t.size() > kMaxLineBytes || t.front() == '[') return false;
  for (char c : t)
    if (c == '=' || c == '\r' || c == '\n') return false;
  return true;
}

std::uint32_t ProfileFile::insertionPoint(int section) const {
  const Section& s = sections_[static_cast<std::size_t>(section)];
  std::uint32_t at = s.end;
  while (at > s.header + 1 && kindOf(lines_[at - 1]) == Kind::Blank) --at;
  return at;
}

bool ProfileFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  return writeStrings(section, {ProfileEntry{std::string(key), std::string(value)}});
}

bool ProfileFile::writeInteger(std::string_view section, std::string_view key, std::int64_t value) {
  return writeString(section, key, std::to_string(value));
}

bool ProfileFile::writeBool(std::string_view section, std::string_view key, bool value) {
  return writeString(section, key, value ? "1" : "0");
}

bool ProfileFile::writeStrings(std::string_view section, const std::vector<ProfileEntry>& entries) {
  if (!validSectionName(section)) return false;
  const int s = findSection(section);
  // Keys already in the file are changed in place; new keys are collected and
  // inserted together, so the file is re-indexed at most once. A new key
  // given twice is added once, where it came first, as it came last. One
  // pass first checks the names, hashes them (so that each look-up can fetch
  // its slots ahead) and sizes the texts to come.
  std::vector<std::uint64_t> hashes;
  hashes.reserve(entries.size());
  std::size_t bytes = 0;
  for (const auto& e : entries) {
    if (!validKeyName(e.key) || e.value.size() + e.key.size() >= kMaxLineBytes) return false;
    hashes.push_back(keyHash(s, trimView(e.key)));
    bytes += e.key.size() + 1 + e.value.size();
  }
  store_.reserve(store_.size() + bytes);
  std::vector<Line> added;
  std::vector<std::uint64_t> addedHashes;  // of each line in added
  std::vector<std::uint64_t> addedSlots;  // by name, without regard to case
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i + kPrefetchAhead < entries.size()) {
      if (s >= 0) prefetchSlot(keySlots_, hashes[i + kPrefetchAhead]);
      prefetchSlot(addedSlots, hashes[i + kPrefetchAhead]);
    }
    const ProfileEntry& e = entries[i];
    const std::string_view name = trimView(e.key);
    const int line = findKey(s, name, hashes[i]);
    if (line >= 0) {
      Line& old = lines_[static_cast<std::size_t>(line)];
      const std::string_view text = textOf(old);
      old = makeKeyLine(old.offset, text.find('=') + 1, e.value);
      continue;
    }
    if (addedSlots.empty()) addedSlots.assign(slotCapacity(entries.size()), 0);
    const std::size_t slot = probe(addedSlots, hashes[i], [&](std::uint32_t entry) {
      return sameName(nameOf(added[entry]), name);
    });
    if (addedSlots[slot] != 0) {
      added[slotEntry(addedSlots[slot])] = makeKeyLine(name, e.value);
      continue;
    }
    addedSlots[slot] = makeSlot(hashes[i], static_cast<std::uint32_t>(added.size()));
    added.push_back(makeKeyLine(name, e.value));
    addedHashes.push_back(hashes[i]);
  }
  if (added.empty()) return true;

  if (s < 0) {
    added.insert(added.begin(), makeLine("[" + std::string(trimView(section)) + "]"));
    lines_.insert(lines_.end(), added.begin(), added.end());
    reindex();
    return true;
  }
  const std::uint32_t at = insertionPoint(s);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  const std::size_t capacity = slotCapacity(indexedKeys_ + added.size());
  if (keySlots_.empty() || capacity > kMaxSlots) {
    reindex();
    return true;
  }
  // The index follows the insertion instead of being built again: the lines
  // after it move down (one pass over the slots, in memory order) and only
  // the new keys are entered. A slot's low half is its line + 1 (0 when
  // free), so "line >= at" is "low half > at".
  const auto moved = static_cast<std::uint32_t>(added.size());
  const auto shifted = [&](std::uint64_t slot) -> std::uint64_t {
    return slot + (static_cast<std::uint32_t>(slot) > at ? moved : 0u);
  };
  if (capacity > keySlots_.size()) {
    // The table grows: its entries move to their places in a larger one, in
    // the order of their slots, which is nearly the order of the new ones.
    std::vector<std::uint64_t> grown(capacity, 0);
    const std::size_t mask = grown.size() - 1;
    for (const std::uint64_t slot : keySlots_) {
      if (slot == 0) continue;
      std::size_t place = homeSlot(grown.size(), slot);
      while (grown[place] != 0) place = (place + 1) & mask;
      grown[place] = shifted(slot);
    }
    keySlots_ = std::move(grown);
  } else {
    for (std::uint64_t& slot : keySlots_) slot = shifted(slot);
  }
  for (Section& range : sections_) {
    if (range.header >= at) range.header += moved;
    if (range.end >= at) range.end += moved;
  }
  // None of the new keys is in the section yet, and each is there once, so
  // each takes the first free slot of its probe sequence.
  for (std::size_t j = 0; j < added.size(); ++j) {
    if (j + kPrefetchAhead < added.size()) prefetchSlot(keySlots_, addedHashes[j + kPrefetchAhead]);
    const std::size_t slot = probe(keySlots_, addedHashes[j], [](std::uint32_t) { return false; });
    keySlots_[slot] = makeSlot(addedHashes[j], at + static_cast<std::uint32_t>(j));
  }
  indexedKeys_ += added.size();
  return true;
}

void ProfileFile::deleteKey(std::string_view section, std::string_view key) {
  const int s = findSection(section);
  if (findKey(s, key) < 0) return;
  // Every occurrence goes, so that a repeated key does not come back.
  const Section range = sections_[static_cast<std::size_t>(s)];
  const std::string_view name = trimView(key);
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  for (std::uint32_t i = 0; i < lines_.size(); ++i) {
    const bool inside = i > range.header && i < range.end;
    if (inside && kindOf(lines_[i]) == Kind::Key && equalsIgnoreCase(nameOf(lines_[i]), name)) continue;
    kept.push_back(lines_[i]);
  }
  lines_ = std::move(kept);
  reindex();
}

void ProfileFile::eraseSection(std::string_view section) {
  if (findSection(section) < 0) return;
  const std::string_view wanted = trimView(section);
  std::vector<Line> kept;
  kept.reserve(lines_.size());
  bool inside = false;
  for (const Line& line : lines_) {
    if (kindOf(line) == Kind::Section) inside = equalsIgnoreCase(nameOf(line), wanted);
    if (!inside) kept.push_back(line);
  }
  lines_ = std::move(kept);
  reindex();
}

bool ProfileFile::rewriteSection(std::string_view section, const std::vector<ProfileEntry>& entries) {
  if (!validSectionName(section)) return false;
  for (const auto& e : entries)
    if (!validKeyName(e.key) || e.value.size() + e.key.size() >= kMaxLineBytes) return false;
  const int s = findSection(section);
  // The first occurrence has no erased lines before it, so it keeps its place.
  const std::size_t at = s < 0 ? std::string::npos : sections_[static_cast<std::size_t>(s)].header;
  eraseSection(section);
  std::vector<Line> newLines;
  newLines.reserve(entries.size() + 1);
  newLines.push_back(makeLine("[" + std::string(trimView(section)) + "]"));
  for (const auto& e : entries) newLines.push_back(makeKeyLine(trimView(e.key), e.value));
  const std::size_t where = at == std::string::npos ? lines_.size() : at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(where), newLines.begin(), newLines.end());
  reindex();
  return true;
}

std::string ProfileFile::serialize() const {
  std::size_t total = 0;
  for (const Line& line : lines_) total += line.size + 2 * (line.meta >> 2 ? line.meta >> 2 : 1);
  std::string out;
  out.reserve(total);
  for (const Line& line : lines_) {
    if (kindOf(line) != Kind::Blank) {
      out += textOf(line);
      out += "\r\n";
      continue;
    }
    // A run of blank lines: write each as it was, then the empty ones that
    // the split of the run does not show (a final empty line).
    std::uint32_t written = 0;
    forEachLine(textOf(line), [&](std::string_view blank) {
      out += blank;
      out += "\r\n";
      ++written;
    });
    for (std::uint32_t n = line.meta >> 2; written < n; ++written) out += "\r\n";
  }
  return out;
}

bool ProfileFile::save(const std::string& path, std::string* error) const {
  if (unreadable_) {
    if (error) *error = "the file could not be read, so it is left as it was";
    return false;
  }
  return writeFileAtomic(path, serialize(), error);
}

std::optional<std::string> readProfileValue(const std::string& path, std::string_view section,
                                            std::string_view key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) > kMaxPresentationFileBytes)
    return std::nullopt;  // unreadable: the reader's default, as ProfileFile::load gives it

  const std::string_view wantedSection = trimView(section);
  const std::string_view wantedKey = trimView(key);
  enum class Step { Next, Found, Stop };
  bool inside = false;  // in the first occurrence of the section
  std::string found;
  // One line of the file, without its line end.
  auto take = [&](std::string_view raw) {
    enum class K { Section, Key, Other, Blank };
    switch (classify<K>(raw)) {
      case K::Section:
        // The section's first occurrence ends here; a later one does not count.
        if (inside) return Step::Stop;
        inside = equalsIgnoreCase(sectionNameOf(raw), wantedSection);
        return Step::Next;
      case K::Key:
        if (!inside || !equalsIgnoreCase(keyNameOf(raw), wantedKey)) return Step::Next;
        found.assign(raw.substr(raw.find('=') + 1));
        return Step::Found;
      default: return Step::Next;
    }
  };

  // The file a piece at a time, split as forEachLine splits it; only the line
  // at hand is held.
  std::vector<char> buffer(std::size_t{1} << 16);
  std::string line;
  bool afterCr = false, pending = false;
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    if (total > kMaxPresentationFileBytes) return std::nullopt;  // grew while read
    const std::string_view piece(buffer.data(), static_cast<std::size_t>(got));
    std::size_t at = 0;
    if (afterCr && piece.front() == '\n') at = 1;  // the LF of a CR LF split between pieces
    afterCr = false;
    while (at < piece.size()) {
      const std::size_t end = findLineEnd(piece, at);
      if (end == std::string_view::npos) {
        line.append(piece.substr(at));
        pending = true;
        break;
      }
      std::string_view whole = piece.substr(at, end - at);
      if (pending) {
        line.append(whole);
        whole = line;
      }
      const Step step = take(whole);
      if (step == Step::Found) return found;
      if (step == Step::Stop) return std::nullopt;
      line.clear();
      pending = false;
      if (piece[end] == '\r') {
        if (end + 1 < piece.size()) {
          at = end + (piece[end + 1] == '\n' ? 2 : 1);
        } else {
          afterCr = true;
          at = end + 1;
        }
      } else {
        at = end + 1;
      }
    }
  }
  if (pending && take(line) == Step::Found) return found;
  return std::nullopt;
}

std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback) {
  auto v = readProfileValue(path, section, key);
  return v ? std::move(*v) : std::string(fallback);
}

bool writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  ProfileFile file = ProfileFile::load(path);
  return file.writeString(section, key, value) && file.save(path);
}

}  // namespace tavo
