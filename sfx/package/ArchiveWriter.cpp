// SPDX-License-Identifier: Apache-2.0
#include "sfx/package/ArchiveWriter.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/QxMisc.h"
#include "common/SharedLibrary.h"
#include "format/ProjectFile.h"

namespace fs = std::filesystem;

namespace tavo::sfx {

namespace {

// libarchive and the libraries it pulls in (nettle, acl, xml2, lzma, zstd, bz2, ...)
// are opened at the first archive written rather than linked: linked, the
// loader maps them at every creator start although most authors never build a
// self-extracting file. (The extractor, which always reads an archive, links
// them: see SfxReader.)
struct ArchiveApi {
  SharedLibrary lib{"libarchive", "libarchive.so.13"};
  decltype(&archive_write_new) write_new = nullptr;
  decltype(&archive_write_free) write_free = nullptr;
  decltype(&archive_write_set_format_zip) write_set_format_zip = nullptr;
  decltype(&archive_write_set_bytes_per_block) write_set_bytes_per_block = nullptr;
  decltype(&archive_write_set_bytes_in_last_block) write_set_bytes_in_last_block = nullptr;
  decltype(&archive_write_set_options) write_set_options = nullptr;
  decltype(&archive_write_set_passphrase) write_set_passphrase = nullptr;
  decltype(&archive_write_open) write_open = nullptr;
  decltype(&archive_write_zip_set_compression_store) write_zip_set_compression_store = nullptr;
  decltype(&archive_write_zip_set_compression_deflate) write_zip_set_compression_deflate = nullptr;
  decltype(&archive_write_header) write_header = nullptr;
  decltype(&archive_write_data) write_data = nullptr;
  decltype(&archive_write_finish_entry) write_finish_entry = nullptr;
  decltype(&archive_write_close) write_close = nullptr;
  decltype(&archive_error_string) error_string = nullptr;
  decltype(&archive_entry_new) entry_new = nullptr;
  decltype(&archive_entry_free) entry_free = nullptr;
  decltype(&archive_entry_clear) entry_clear = nullptr;
  decltype(&archive_entry_set_pathname_utf8) entry_set_pathname_utf8 = nullptr;
  decltype(&archive_entry_set_filetype) entry_set_filetype = nullptr;
  decltype(&archive_entry_set_perm) entry_set_perm = nullptr;
  decltype(&archive_entry_set_size) entry_set_size = nullptr;
  decltype(&archive_entry_set_mtime) entry_set_mtime = nullptr;

  ArchiveApi() {
    lib.bind(write_new, "archive_write_new");
    lib.bind(write_free, "archive_write_free");
    lib.bind(write_set_format_zip, "archive_write_set_format_zip");
    lib.bind(write_set_bytes_per_block, "archive_write_set_bytes_per_block");
    lib.bind(write_set_bytes_in_last_block, "archive_write_set_bytes_in_last_block");
    lib.bind(write_set_options, "archive_write_set_options");
    lib.bind(write_set_passphrase, "archive_write_set_passphrase");
    lib.bind(write_open, "archive_write_open");
    lib.bind(write_zip_set_compression_store, "archive_write_zip_set_compression_store");
    lib.bind(write_zip_set_compression_deflate, "archive_write_zip_set_compression_deflate");
    lib.bind(write_header, "archive_write_header");
    lib.bind(write_data, "archive_write_data");
    lib.bind(write_finish_entry, "archive_write_finish_entry");
    lib.bind(write_close, "archive_write_close");
    lib.bind(error_string, "archive_error_string");
    lib.bind(entry_new, "archive_entry_new");
    lib.bind(entry_free, "archive_entry_free");
    lib.bind(entry_clear, "archive_entry_clear");
    lib.bind(entry_set_pathname_utf8, "archive_entry_set_pathname_utf8");
    lib.bind(entry_set_filetype, "archive_entry_set_filetype");
    lib.bind(entry_set_perm, "archive_entry_set_perm");
    lib.bind(entry_set_size, "archive_entry_set_size");
    lib.bind(entry_set_mtime, "archive_entry_set_mtime");
  }
};

// A function-local static, so the library is opened and its functions bound once, on the first
// archive written, and every later archive reuses the same table; C++ makes that first
// initialisation thread-safe.
const ArchiveApi& archiveApi() {
  static const ArchiveApi api;
  return api;
}

// State shared between writeToFd and its caller: the descriptor to write to, and the errno of a
// failed write, so failWith can report the system's reason rather than libarchive's general
// message.
struct Output {
  int fd = -1;
  int error = 0;
};

// libarchive's write callback. It loops because write may take fewer bytes than asked, retries on
// EINTR, and counts a write of zero bytes as ENOSPC. It returns -1 on failure, which makes the
// libarchive call fail. Example: length 3000, write takes 1000 then 2000, and the result is 3000.
la_ssize_t writeToFd(struct archive*, void* data, const void* buffer, size_t length) {
  auto* out = static_cast<Output*>(data);
  const char* p = static_cast<const char*>(buffer);
  size_t left = length;
  while (left > 0) {
    const ssize_t n = ::write(out->fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      out->error = n < 0 ? errno : ENOSPC;
      return -1;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return static_cast<la_ssize_t>(length);
}

// libarchive may give no message; the fixed text is used then.
std::string archiveError(const ArchiveApi& api, struct archive* a) {
  const char* s = api.error_string(a);
  return s ? s : "the archive cannot be written";
}

}  // namespace

// True when the name's extension, from its last dot, is in the list, compared ignoring case. A dot
// followed by a '/' belongs to a folder name, so "a/b.JPG" gives true and "media.d/clip" gives
// false. writeOneZip stores such entries rather than deflating them.
bool isCompressedAlready(const std::string& name) {
  static const char* const kinds[] = {".jpg", ".jpeg", ".png", ".gif", ".mp3", ".mp4", ".m4a", ".m4v", ".avi",
                                      ".wmv", ".wma", ".mov", ".mpg", ".mpeg", ".ogg", ".webm", ".webp", ".zip",
                                      ".gz",  ".7z",  ".rar", ".xz",  ".bz2", ".cab"};
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return false;
  const std::string ext = name.substr(dot);
  for (const char* kind : kinds)
    if (equalsIgnoreCase(ext, kind)) return true;
  return false;
}

// A file its owner may run (the player, the browser's helper program) stays runnable in the copy.
static bool isExecutable(const std::string& file) {
  // The error_code form keeps a failing status call from throwing.
  std::error_code ec;
  return (fs::status(file, ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Fills items with the player files, in the order given, and then the presentation folder's
// regular files, sorted by entry name under "presentationName/". It returns false with a message
// when the folder is missing or cannot be read. The player files already listed then stay in
// items. Entries whose name is kPlayerEntryName, or whose source has the owner's execute bit, are
// marked runnable.
bool listPresentationItems(const std::vector<PlayerFile>& playerFiles, const std::string& presentationFolder,
                           const std::string& presentationName, std::vector<ArchiveItem>& items, std::string* error) {
  items.clear();
  std::error_code ec;
  for (const PlayerFile& file : playerFiles) {
    // A player file that is missing or not a regular file is skipped without any error.
    if (!fs::is_regular_file(file.source, ec)) continue;
    items.push_back({file.source, file.name, fs::file_size(file.source, ec),
                     file.name == kPlayerEntryName || isExecutable(file.source), isExtractorRuntime(file.name),
                     std::nullopt});
  }
  if (!fs::is_directory(presentationFolder, ec)) {
    if (error) *error = "the presentation folder " + presentationFolder + " does not exist";
    return false;
  }
  std::vector<ArchiveItem> files;
  const fs::path root(presentationFolder);
  // Built with an error_code, so a folder that cannot be read ends the loop instead of throwing.
  // The test after the loop turns that into the message.
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    // Symbolic links are left out, whether they lead to files or to folders.
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    // generic_string gives '/' separators. Example: presentation "Demo" with the file img/a.png
    // gives the entry "Demo/img/a.png".
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    const auto perms = entry.status(ec).permissions();
    files.push_back({entry.path().string(), presentationName + "/" + relative, entry.file_size(ec),
                     (perms & fs::perms::owner_exec) != fs::perms::none, false, std::nullopt});
  }
  if (ec) {
    if (error) *error = "the presentation folder cannot be read: " + ec.message();
    return false;
  }
  // Only the folder's top-level Project.ini is swapped for the text publishedProjectText returns.
  // Its size is reset so the progress total matches the bytes written. When no text comes back,
  // the file on disk is copied instead.
  for (ArchiveItem& file : files) {
    if (file.entryName != presentationName + "/Project.ini") continue;
    file.text = project::publishedProjectText(file.diskPath);
    if (file.text) file.size = file.text->size();
  }
  // Sorting gives each build the same entry order. The player files keep their given order ahead
  // of the sorted files.
  std::sort(files.begin(), files.end(), [](const ArchiveItem& a, const ArchiveItem& b) { return a.entryName < b.entryName; });
  items.insert(items.end(), files.begin(), files.end());
  return true;
}

namespace {

// One zip archive of `items`, appended to `fd` (see writeZipArchive).
BuildResult writeOneZip(int fd, const std::vector<ArchiveItem>& items, const std::string& password,
                        const BuildProgress& progress) {
  BuildResult result;
  const ArchiveApi& api = archiveApi();
  // The library may be missing; nothing is written to fd then.
  if (!api.lib.usable()) {
    result.error = api.lib.error();
    return result;
  }
  // The unique_ptr frees the archive on every return path below.
  std::unique_ptr<struct archive, decltype(&archive_write_free)> a(api.write_new(), api.write_free);
  api.write_set_format_zip(a.get());
  // No padding after the archive: the end record must end the file.
  api.write_set_bytes_per_block(a.get(), 1 << 20);
  api.write_set_bytes_in_last_block(a.get(), 1);
  // An empty password means no encryption at all. Otherwise every entry of this archive is
  // encrypted with the traditional zip scheme.
  if (!password.empty()) {
    if (api.write_set_options(a.get(), "zip:encryption=traditional") != ARCHIVE_OK ||
        api.write_set_passphrase(a.get(), password.c_str()) != ARCHIVE_OK) {
      result.error = archiveError(api, a.get());
      return result;
    }
  }
  Output out{fd};
  if (api.write_open(a.get(), &out, nullptr, writeToFd, nullptr) != ARCHIVE_OK) {
    result.error = archiveError(api, a.get());
    return result;
  }

  // The sum of the listed sizes is the denominator for progress. done counts the bytes actually
  // read.
  std::uint64_t total = 0;
  for (const ArchiveItem& item : items) total += item.size;
  std::uint64_t done = 0;
  // One read buffer and one entry object serve all items; entry_clear resets the entry before each
  // header.
  std::vector<char> buffer(1 << 20);
  std::unique_ptr<struct archive_entry, decltype(&archive_entry_free)> entry(api.entry_new(), api.entry_free);

  // An errno saved by writeToFd wins over libarchive's text, since the system's reason is the more
  // specific one.
  auto failWith = [&](const std::string& why) {
    result.status = BuildStatus::Failed;
    result.error = out.error ? std::string(std::strerror(out.error)) : why;
    return result;
  };

  for (const ArchiveItem& item : items) {
    // An item held in memory is written with fixed 0644 permissions, the current time and deflate.
    // No progress call follows it, but its bytes still count in done.
    if (item.text) {
      api.entry_clear(entry.get());
      api.entry_set_pathname_utf8(entry.get(), item.entryName.c_str());
      api.entry_set_filetype(entry.get(), AE_IFREG);
      api.entry_set_perm(entry.get(), 0644);
      api.entry_set_size(entry.get(), static_cast<la_int64_t>(item.text->size()));
      api.entry_set_mtime(entry.get(), ::time(nullptr), 0);
      api.write_zip_set_compression_deflate(a.get());
      if (api.write_header(a.get(), entry.get()) != ARCHIVE_OK) return failWith(archiveError(api, a.get()));
      if (!item.text->empty() && api.write_data(a.get(), item.text->data(), item.text->size()) < 0)
        return failWith(archiveError(api, a.get()));
      done += item.text->size();
      if (api.write_finish_entry(a.get()) != ARCHIVE_OK) return failWith(archiveError(api, a.get()));
      continue;
    }
    // The size and modification time come from fstat of the open file, so the header matches what
    // is then read. Only whole seconds are kept.
    const int in = ::open(item.diskPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failWith(item.diskPath + " cannot be read: " + std::strerror(errno));
    struct stat st {};
    ::fstat(in, &st);
    api.entry_clear(entry.get());
    api.entry_set_pathname_utf8(entry.get(), item.entryName.c_str());
    api.entry_set_filetype(entry.get(), AE_IFREG);
    api.entry_set_perm(entry.get(), item.executable ? 0755 : 0644);
    api.entry_set_size(entry.get(), st.st_size);
    api.entry_set_mtime(entry.get(), st.st_mtim.tv_sec, 0);
    // The compression choice applies to the next header, so it is set again for every entry.
    if (isCompressedAlready(item.entryName))
      api.write_zip_set_compression_store(a.get());
    else
      api.write_zip_set_compression_deflate(a.get());
    if (api.write_header(a.get(), entry.get()) != ARCHIVE_OK) {
      ::close(in);
      return failWith(archiveError(api, a.get()));
    }
    // The file is copied in chunks of the buffer's size, with a progress call after each chunk.
    // Returning false from progress ends the build as Cancelled and leaves the archive unfinished
    // in fd.
    for (;;) {
      const ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const std::string why = item.diskPath + " cannot be read: " + std::strerror(errno);
        ::close(in);
        return failWith(why);
      }
      if (n == 0) break;
      if (api.write_data(a.get(), buffer.data(), static_cast<size_t>(n)) < 0) {
        ::close(in);
        return failWith(archiveError(api, a.get()));
      }
      done += static_cast<std::uint64_t>(n);
      if (progress && !progress(done, total)) {
        ::close(in);
        result.status = BuildStatus::Cancelled;
        return result;
      }
    }
    ::close(in);
    if (api.write_finish_entry(a.get()) != ARCHIVE_OK) return failWith(archiveError(api, a.get()));
  }
  // Closing writes the central directory and the end record after the entries.
  if (api.write_close(a.get()) != ARCHIVE_OK) return failWith(archiveError(api, a.get()));
  if (progress) progress(total, total);
  result.status = BuildStatus::Done;
  return result;
}

// Little-endian readers. p[3] is widened to uint32_t before its shift so the top byte never lands
// in a signed int's sign bit. Example: bytes 01 02 00 00 give 0x0201.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t{p[3]} << 24; }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
void put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// pread reads at an absolute offset and does not move the descriptor's position, which the
// appending code below relies on. A short read loops; reaching end of file first returns false.
bool readAt(int fd, std::uint64_t offset, void* out, std::size_t n) {
  auto* p = static_cast<char*>(out);
  while (n > 0) {
    const ssize_t r = ::pread(fd, p, n, static_cast<off_t>(offset));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    offset += static_cast<std::uint64_t>(r);
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

// Reuses writeToFd's loop. After a failure errno is left set for the caller's message.
bool writeAll(int fd, const void* data, std::size_t n) {
  Output out{fd};
  return writeToFd(nullptr, &out, data, n) == static_cast<la_ssize_t>(n);
}

// The end of a zip archive that lies in `fd` from `start` to `end`: where its
// central directory starts (relative to `start`), its size and its number of
// entries. Nothing for an archive that needs the zip64 records (4 GB and more,
// or 65535 entries and more), which are not merged.
struct ZipEnd {
  std::uint64_t centralOffset = 0;
  std::uint64_t centralSize = 0;
  std::uint16_t entries = 0;
};
// Reads the last 22 bytes of the range. The directory offset is at byte 16, its size at 12 and the
// total entry count at 10. Values at their maximum are rejected, as is a directory that does not
// exactly fill the range before the end record. Example: start 0, end 1000, offset 700, size 278:
// 700 + 278 + 22 = 1000 is accepted.
std::optional<ZipEnd> zipEnd(int fd, std::uint64_t start, std::uint64_t end) {
  unsigned char e[22];
  // libarchive writes no archive comment: the end record is the last 22 bytes.
  if (end < start + sizeof e || !readAt(fd, end - sizeof e, e, sizeof e) || le32(e) != 0x06054b50) return std::nullopt;
  ZipEnd z{le32(e + 16), le32(e + 12), le16(e + 10)};
  if (z.entries == 0xffff || z.centralOffset == 0xffffffff || z.centralSize == 0xffffffff ||
      z.centralOffset + z.centralSize + sizeof e != end - start)
    return std::nullopt;
  return z;
}

// The central directory records of `bytes`, each record's local header offset
// moved by `shift`; false when a record is malformed or needs zip64.
bool shiftCentralRecords(std::string& bytes, std::uint64_t shift) {
  // Walks records of varying length: 46 fixed bytes, then a name, extra field and comment whose
  // lengths are at bytes 28, 30 and 32. It adds shift to the local header offset at byte 42.
  // Example: shift 5000 moves offset 120 to 5120. A moved value reaching 0xffffffff is refused,
  // because that value would read as a zip64 marker.
  std::size_t at = 0;
  while (at < bytes.size()) {
    auto* p = reinterpret_cast<unsigned char*>(bytes.data() + at);
    if (bytes.size() - at < 46 || le32(p) != 0x02014b50) return false;
    const std::uint64_t moved = std::uint64_t{le32(p + 42)} + shift;
    if (le32(p + 42) == 0xffffffff || moved >= 0xffffffff) return false;
    put32(p + 42, static_cast<std::uint32_t>(moved));
    at += 46 + std::size_t{le16(p + 28)} + le16(p + 30) + le16(p + 32);
  }
  return at == bytes.size();
}

// A scratch file that disappears when closed.
int scratchFile() {
  // TMPDIR is used only when it is an absolute path. Unlinking right after mkstemp removes the
  // name while the descriptor keeps the data until it is closed.
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/tavo-archive-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

// With a password, the entries marked `open` go into the archive unencrypted
// and the others encrypted. libarchive encrypts all or nothing, so the open
// entries are written as an archive of their own into a scratch file, their
// local part copied into `fd`, the protected entries written after it, and the
// two central directories joined (the protected one's offsets moved) under one
// end record. Nothing when the parts cannot be joined (zip64), the caller then
// writes everything encrypted.
std::optional<BuildResult> writeZipInTwoParts(int fd, const std::vector<ArchiveItem>& open,
                                              const std::vector<ArchiveItem>& closed, const std::string& password,
                                              const BuildProgress& progress, std::uint64_t total) {
  // The template for every failure below; the Closer closes the scratch file on each return.
  BuildResult failed;
  failed.status = BuildStatus::Failed;
  struct Closer {
    int fd;
    ~Closer() { if (fd >= 0) ::close(fd); }
  } scratch{scratchFile()};
  if (scratch.fd < 0) {
    failed.error = std::string("no scratch file can be made: ") + std::strerror(errno);
    return failed;
  }
  std::uint64_t openBytes = 0;
  for (const ArchiveItem& item : open) openBytes += item.size;
  // The open entries are written without a password. Their progress is reported against the whole
  // job's total.
  BuildResult r = writeOneZip(scratch.fd, open, {}, [&](std::uint64_t done, std::uint64_t) {
    return !progress || progress(done, total);
  });
  // A failure or cancellation is returned as it is, not as nothing, so the caller does not start
  // over.
  if (r.status != BuildStatus::Done) return r;
  const off_t scratchEnd = ::lseek(scratch.fd, 0, SEEK_END);
  const auto a = zipEnd(scratch.fd, 0, static_cast<std::uint64_t>(scratchEnd));
  // Nothing has been written to fd yet when this part cannot be merged.
  if (!a) return std::nullopt;

  // The archive is appended at fd's current position. All offsets below are relative to this
  // start, including the end record's directory offset.
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  if (start < 0) {
    failed.error = std::strerror(errno);
    return failed;
  }
  std::vector<char> buffer(1 << 20);
  // Only the local part is copied, the bytes before the scratch archive's central directory.
  for (std::uint64_t at = 0; at < a->centralOffset;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), a->centralOffset - at));
    if (!readAt(scratch.fd, at, buffer.data(), n) || !writeAll(fd, buffer.data(), n)) {
      failed.error = std::strerror(errno ? errno : EIO);
      return failed;
    }
    at += n;
  }
  // The protected entries follow straight after the copied part. Their progress is shifted by the
  // open bytes.
  r = writeOneZip(fd, closed, password, [&](std::uint64_t done, std::uint64_t) {
    return !progress || progress(openBytes + done, total);
  });
  if (r.status != BuildStatus::Done) return r;

  const std::uint64_t bStart = static_cast<std::uint64_t>(start) + a->centralOffset;
  const off_t end = ::lseek(fd, 0, SEEK_END);
  const auto b = zipEnd(fd, bStart, static_cast<std::uint64_t>(end));
  // Nothing is returned when the second archive needs zip64 or the joined count would reach
  // 0xffff. fd is first cut back to start, so the fallback rewrites from the same place.
  if (!b || std::uint32_t{a->entries} + b->entries >= 0xffff) {
    if (::ftruncate(fd, start) != 0 || ::lseek(fd, start, SEEK_SET) != start) {
      failed.error = std::strerror(errno);
      return failed;
    }
    return std::nullopt;
  }
  // The second directory's offsets are measured from bStart. Shifting them by the first local
  // part's length makes them relative to start.
  std::string central(a->centralSize, '\0'), bCentral(b->centralSize, '\0');
  if (!readAt(scratch.fd, a->centralOffset, central.data(), central.size()) ||
      !readAt(fd, bStart + b->centralOffset, bCentral.data(), bCentral.size()) ||
      !shiftCentralRecords(bCentral, a->centralOffset)) {
    failed.error = "the archive's directory cannot be joined";
    return failed;
  }
  central += bCentral;
  // The joined directory follows both local parts. Example: open entries 4000 bytes and protected
  // ones 9000 bytes put it at 13000.
  const std::uint64_t centralOffset = a->centralOffset + b->centralOffset;
  // Entries on this disk and in total both get the joined count; the size and offset follow. Disk
  // numbers and comment length stay zero.
  unsigned char e[22] = {};
  put32(e, 0x06054b50);
  put16(e + 8, static_cast<std::uint16_t>(a->entries + b->entries));
  put16(e + 10, static_cast<std::uint16_t>(a->entries + b->entries));
  put32(e + 12, static_cast<std::uint32_t>(central.size()));
  put32(e + 16, static_cast<std::uint32_t>(centralOffset));
  // The second archive's own directory and end record are cut off and overwritten by the joined
  // ones.
  const off_t cut = static_cast<off_t>(static_cast<std::uint64_t>(start) + centralOffset);
  // The joined archive must still fit the 32-bit fields of a zip without zip64.
  if (centralOffset + central.size() >= 0xffffffff || ::ftruncate(fd, cut) != 0 ||
      ::lseek(fd, cut, SEEK_SET) != cut || !writeAll(fd, central.data(), central.size()) || !writeAll(fd, e, sizeof e)) {
    failed.error = errno ? std::strerror(errno) : "the archive is too large";
    return failed;
  }
  BuildResult done;
  done.status = BuildStatus::Done;
  return done;
}

}  // namespace

BuildResult writeZipArchive(int fd, const std::vector<ArchiveItem>& items, const std::string& password,
                            const BuildProgress& progress) {
  // Without a password everything is written as one unencrypted archive.
  if (password.empty()) return writeOneZip(fd, items, password, progress);
  std::vector<ArchiveItem> open, closed;
  std::uint64_t total = 0;
  // Items are split by their open mark, keeping their order within each group.
  for (const ArchiveItem& item : items) {
    (item.open ? open : closed).push_back(item);
    total += item.size;
  }
  // Splitting is tried only when both groups have items. With a password and every item open, or
  // none, one archive encrypts everything.
  if (!open.empty() && !closed.empty()) {
    const auto twoParts = writeZipInTwoParts(fd, open, closed, password, progress, total);
    if (twoParts) return *twoParts;
  }
  // Also reached when the two parts could not be joined. fd was cut back to where that attempt
  // began.
  return writeOneZip(fd, items, password, progress);
}

}  // namespace tavo::sfx
