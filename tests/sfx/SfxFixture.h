// SPDX-License-Identifier: Apache-2.0
#pragma once
// Fixtures for the self-extractor tests: a small presentation folder, a stand-in
// extractor program, and self-extracting files built from raw archive entries.

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sfx/package/SfxBlock.h"
#include "tests/support/TempFolder.h"

namespace tavo::test {

// A presentation "Pres" in `area`/Projects with text, a picture and a sub-folder.
inline std::string makePresentation(const TempFolder& area) {
  area.write("Projects/Pres/Project.ini", "[Project Info]\r\nPresentation Name=Pres\r\n");
  area.write("Projects/Pres/News/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=News\r\n");
  area.write("Projects/Pres/News/Ticker.txt", std::string(5000, 'x') + "|http://example.com\r\n");
  std::string picture;
  for (int i = 0; i < 3000; ++i) picture += static_cast<char>((i * 7919) & 0xFF);
  area.write("Projects/Pres/News/Pictures/Logo.jpg", picture);
  return area / "Projects/Pres";
}

// Bytes that stand where the extractor program goes; the reader must not care what they are.
inline const std::string kFakeStub = std::string("\x7f" "ELF stand-in extractor\n") + std::string(300, '\0');

struct RawEntry {
  RawEntry(std::string n, std::string d, unsigned t = AE_IFREG, std::string l = {})
      : name(std::move(n)), data(std::move(d)), type(t), link(std::move(l)) {}
  std::string name;
  std::string data;
  unsigned type = AE_IFREG;
  std::string link;  // symlink target or hardlink source
};

// A zip archive of the entries, written by libarchive as an archiver would.
inline std::string rawZip(const std::vector<RawEntry>& entries) {
  std::string out;
  struct archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  archive_write_set_bytes_in_last_block(a, 1);
  archive_write_open(
      a, &out, nullptr,
      [](struct archive*, void* d, const void* b, size_t n) -> la_ssize_t {
        static_cast<std::string*>(d)->append(static_cast<const char*>(b), n);
        return static_cast<la_ssize_t>(n);
      },
      nullptr);
  for (const RawEntry& r : entries) {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, r.name.c_str());
    archive_entry_set_filetype(e, r.type);
    archive_entry_set_perm(e, 0644);
    if (r.type == AE_IFLNK) archive_entry_set_symlink(e, r.link.c_str());
    if (r.type == AE_IFREG && !r.link.empty()) archive_entry_set_hardlink(e, r.link.c_str());
    archive_entry_set_size(e, static_cast<la_int64_t>(r.data.size()));
    archive_write_header(a, e);
    if (!r.data.empty()) archive_write_data(a, r.data.data(), r.data.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

// An entry of a zip written by hand, so that what it declares can differ from
// what it holds: its size and checksum are those of `data` unless given.
struct HandEntry {
  HandEntry(std::string n, std::string d, bool z = false, std::optional<std::uint32_t> size = std::nullopt,
            std::optional<std::uint32_t> crc = std::nullopt)
      : name(std::move(n)), data(std::move(d)), deflate(z), declaredSize(size), declaredCrc(crc) {}
  std::string name;
  std::string data;
  bool deflate = false;
  std::optional<std::uint32_t> declaredSize;
  std::optional<std::uint32_t> declaredCrc;
};

// A zip archive of the entries (sizes and checksums in the local headers and
// in the directory alike); a name ending in "/" is a folder.
inline std::string handZip(const std::vector<HandEntry>& entries) {
  auto put = [](std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string out, directory;
  for (const HandEntry& e : entries) {
    std::string stored = e.data;
    if (e.deflate) {
      z_stream z{};
      deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
      stored.assign(deflateBound(&z, e.data.size()), '\0');
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(e.data.data()));
      z.avail_in = static_cast<uInt>(e.data.size());
      z.next_out = reinterpret_cast<Bytef*>(stored.data());
      z.avail_out = static_cast<uInt>(stored.size());
      deflate(&z, Z_FINISH);
      stored.resize(z.total_out);
      deflateEnd(&z);
    }
    const std::uint32_t crc = e.declaredCrc.value_or(
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()))));
    const std::uint32_t size = e.declaredSize.value_or(static_cast<std::uint32_t>(e.data.size()));
    const std::uint64_t offset = out.size();
    const bool folder = !e.name.empty() && e.name.back() == '/';
    // Local header.
    put(out, 0x04034b50, 4);
    put(out, 20, 2);
    put(out, 0, 2);
    put(out, e.deflate ? 8 : 0, 2);
    put(out, 0, 4);  // time, date
    put(out, crc, 4);
    put(out, stored.size(), 4);
    put(out, size, 4);
    put(out, e.name.size(), 2);
    put(out, 0, 2);
    out += e.name;
    out += stored;
    // Directory record.
    put(directory, 0x02014b50, 4);
    put(directory, 0x031E, 2);  // made on Unix
    put(directory, 20, 2);
    put(directory, 0, 2);
    put(directory, e.deflate ? 8 : 0, 2);
    put(directory, 0, 4);
    put(directory, crc, 4);
    put(directory, stored.size(), 4);
    put(directory, size, 4);
    put(directory, e.name.size(), 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, (folder ? 040755u : 0100644u) << 16, 4);
    put(directory, offset, 4);
    directory += e.name;
  }
  const std::uint64_t directoryAt = out.size();
  out += directory;
  put(out, 0x06054b50, 4);
  put(out, 0, 4);
  put(out, entries.size(), 2);
  put(out, entries.size(), 2);
  put(out, directory.size(), 4);
  put(out, directoryAt, 4);
  put(out, 0, 2);
  return out;
}

inline std::string selfExtracting(const std::string& zip, const sfx::SfxConfig& config = {}) {
  return kFakeStub + *sfx::encodeSfxBlock(config) + zip;
}

}  // namespace tavo::test
