// SPDX-License-Identifier: Apache-2.0
#include "sfx/package/SfxReader.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace tavo::sfx {

namespace {

// Reads an unsigned little-endian number of `bytes` bytes, with the last byte the most
// significant. For example, {0x34, 0x12} gives 0x1234.
std::uint64_t le(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

bool readExact(const ByteSource& file, std::uint64_t offset, void* out, std::size_t n) {
  // The test is written as `n > size - offset` so that offset + n cannot overflow.
  if (offset > file.size() || n > file.size() - offset) return false;
  auto* dst = static_cast<unsigned char*>(out);
  // ByteSource::read may return fewer bytes than asked, so the loop continues. A result of zero or
  // less ends it with false.
  while (n > 0) {
    const long long got = file.read(offset, dst, n);
    if (got <= 0) return false;
    dst += got;
    offset += static_cast<std::uint64_t>(got);
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

// Stores the reason only when the caller passed an error string. It returns false so that callers
// can write `return fail(...)`.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The archive's start and length, from its end records.
bool findArchive(const ByteSource& file, std::uint64_t& start, std::uint64_t& length, std::string* error) {
  constexpr std::size_t kEocd = 22;
  const std::uint64_t size = file.size();
  if (size < kEocd) return fail(error, "the file holds no archive");
  // The end record has 22 fixed bytes plus a comment of at most 65535 bytes, so only that much of
  // the file's tail needs searching.
  const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEocd + 65535));
  std::string buf(tail, '\0');
  if (!readExact(file, size - tail, buf.data(), tail)) return fail(error, "the file cannot be read");
  const auto* b = reinterpret_cast<const unsigned char*>(buf.data());

  // The end record: its signature, with a comment that reaches exactly to the end of the file.
  std::size_t at = tail - kEocd + 1;
  bool found = false;
  while (at-- > 0) {
    if (b[at] == 'P' && b[at + 1] == 'K' && b[at + 2] == 5 && b[at + 3] == 6 &&
        at + kEocd + le(b + at + 20, 2) == tail) {
      found = true;
      break;
    }
  }
  if (!found) return fail(error, "the file holds no archive (no end record)");
  const std::uint64_t eocdPos = size - tail + at;
  // At offset 12 is the directory's size, and at offset 16 is its offset from the archive's start.
  std::uint64_t cdSize = le(b + at + 12, 4);
  std::uint64_t cdOffset = le(b + at + 16, 4);
  std::uint64_t recordsPos = eocdPos;  // where the central directory ends

  // A saturated size, offset or entry count (offset 10) means the real values are in the zip64 end
  // record.
  if (cdSize == 0xFFFFFFFFu || cdOffset == 0xFFFFFFFFu || le(b + at + 10, 2) == 0xFFFF) {
    // Zip64: the locator just before the end record, the zip64 end record before it.
    unsigned char loc[20];
    // The 20-byte locator is read just before the end record, and the 56-byte zip64 record at the
    // fixed place just before the locator.
    if (eocdPos < 20 + 56 || !readExact(file, eocdPos - 20, loc, 20) || le(loc, 4) != 0x07064b50u)
      return fail(error, "the archive's zip64 end record is missing");
    unsigned char rec[56];
    const std::uint64_t recPos = eocdPos - 20 - 56;
    if (!readExact(file, recPos, rec, 56) || le(rec, 4) != 0x06064b50u)
      return fail(error, "the archive's zip64 end record is damaged");
    cdSize = le(rec + 40, 8);
    cdOffset = le(rec + 48, 8);
    recordsPos = recPos;
  }
  // Written in this order so that the subtractions cannot go below zero.
  if (cdSize > recordsPos || cdOffset > recordsPos - cdSize)
    return fail(error, "the archive's directory lies outside the file");
  // The directory ends where the end records start, and its offset counts from the archive's
  // start. For example, with a 1000-byte file, records at 978, size 100 and offset 500, the
  // archive starts at 378 and is 622 bytes long.
  start = recordsPos - cdSize - cdOffset;
  length = size - start;
  return true;
}

// libarchive reads the archive through a window on the file, so that the
// archive's own offsets (counted from its start) are right.
struct Window {
  const ByteSource* file = nullptr;
  // This is the archive's offset in the file. `pos` counts from it, and `size` is the archive's
  // length.
  std::uint64_t base = 0;
  std::uint64_t size = 0;
  std::uint64_t pos = 0;
  // One 256 KiB buffer is reused for every read. The pointer handed to libarchive stays valid only
  // until the next read.
  std::vector<char> buffer = std::vector<char>(256 * 1024);
};

la_ssize_t windowRead(struct archive* a, void* data, const void** out) {
  auto* w = static_cast<Window*>(data);
  // The read is clamped to the window's end. When nothing is left, 0 is returned, which libarchive
  // takes as the end of data.
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(w->buffer.size(), w->size - w->pos));
  *out = w->buffer.data();
  if (n == 0) return 0;
  const long long got = w->file->read(w->base + w->pos, w->buffer.data(), n);
  if (got < 0) {
    archive_set_error(a, EIO, "the file cannot be read");
    return -1;
  }
  w->pos += static_cast<std::uint64_t>(got);
  return static_cast<la_ssize_t>(got);
}

la_int64_t windowSeek(struct archive*, void* data, la_int64_t offset, int whence) {
  auto* w = static_cast<Window*>(data);
  long long target = offset;
  // SEEK_SET uses the offset as it stands. The target is clamped to the window's size, so seeking
  // past the end lands on the end.
  if (whence == SEEK_CUR) target += static_cast<long long>(w->pos);
  else if (whence == SEEK_END) target += static_cast<long long>(w->size);
  if (target < 0) return ARCHIVE_FATAL;
  w->pos = std::min<std::uint64_t>(static_cast<std::uint64_t>(target), w->size);
  return static_cast<la_int64_t>(w->pos);
}

la_int64_t windowSkip(struct archive*, void* data, la_int64_t request) {
  auto* w = static_cast<Window*>(data);
  // A negative request skips nothing. Otherwise the skip is clamped to what is left, and the count
  // actually skipped is returned.
  if (request < 0) return 0;
  const std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(request), w->size - w->pos);
  w->pos += n;
  return static_cast<la_int64_t>(n);
}

struct ReaderDeleter {
  void operator()(struct archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<struct archive, ReaderDeleter>;

// Opens a seekable zip reader on the window; `w` must outlive the returned Reader, because every
// callback uses it. The password is added only when it is non-empty. When archive_read_new itself
// fails, nothing is returned and `error` is not set.
Reader openReader(Window& w, const std::string& password, std::string* error) {
  Reader a(archive_read_new());
  if (!a) return nullptr;
  archive_read_support_format_zip_seekable(a.get());
  if (!password.empty()) archive_read_add_passphrase(a.get(), password.c_str());
  archive_read_set_read_callback(a.get(), windowRead);
  archive_read_set_seek_callback(a.get(), windowSeek);
  archive_read_set_skip_callback(a.get(), windowSkip);
  archive_read_set_callback_data(a.get(), &w);
  if (archive_read_open1(a.get()) != ARCHIVE_OK) {
    fail(error, std::string("the archive cannot be opened: ") + (archive_error_string(a.get()) ? archive_error_string(a.get()) : "unknown format"));
    return nullptr;
  }
  return a;
}

// Prefers the UTF-8 name, then the raw name. With neither, the name is empty, which
// isSafeEntryName then refuses.
std::string entryName(struct archive_entry* e) {
  const char* utf8 = archive_entry_pathname_utf8(e);
  if (utf8) return utf8;
  const char* raw = archive_entry_pathname(e);
  return raw ? raw : "";
}

std::string archiveError(struct archive* a, const char* fallback) {
  const char* s = archive_error_string(a);
  return s ? s : fallback;
}

bool isPasswordError(struct archive* a) {
  const char* s = archive_error_string(a);
  // Matches "assphrase" so that both "Passphrase" and "passphrase" in libarchive's message count
  // as a password error.
  return s && std::strstr(s, "assphrase") != nullptr;
}

// Makes the working folder `folder` for the life of the object and returns to
// the old one after, so that the disk writer gets relative names and can
// refuse absolute ones.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) {
    // The old folder is kept as an open descriptor, so fchdir can return to it even if its path
    // changes. ok_ is false when either the open or the chdir fails.
    saved_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok_ = saved_ >= 0 && ::chdir(folder.c_str()) == 0;
  }
  ~WorkingFolder() {
    if (saved_ >= 0) {
      if (::fchdir(saved_) != 0) { /* the old folder is gone; nothing better to do */ }
      ::close(saved_);
    }
  }
  bool ok() const { return ok_; }

 private:
  int saved_ = -1;
  bool ok_ = false;
};

}  // namespace

std::optional<SfxLayout> locateSfxPayload(const ByteSource& file, std::string* error) {
  SfxLayout layout;
  if (!findArchive(file, layout.archiveOffset, layout.archiveSize, error)) return std::nullopt;
  if (layout.archiveOffset < kBlockFixedBytes) {
    fail(error, "the file holds no configuration block");
    return std::nullopt;
  }
  unsigned char total[2];
  // The two bytes just before the archive give the block's total length. For example, with the
  // archive at 5000 and a length of 300, the block starts at 4700.
  if (!readExact(file, layout.archiveOffset - 2, total, 2)) {
    fail(error, "the file cannot be read");
    return std::nullopt;
  }
  const std::uint64_t blockSize = le(total, 2);
  // The length must cover at least the block's fixed part and must fit before the archive.
  if (blockSize < kBlockFixedBytes || blockSize > layout.archiveOffset) {
    fail(error, "the configuration block's length is wrong");
    return std::nullopt;
  }
  layout.blockOffset = layout.archiveOffset - blockSize;
  std::string block(static_cast<std::size_t>(blockSize), '\0');
  if (!readExact(file, layout.blockOffset, block.data(), block.size())) {
    fail(error, "the file cannot be read");
    return std::nullopt;
  }
  auto config = decodeSfxBlock(block, error);
  if (!config) return std::nullopt;
  layout.config = std::move(*config);
  return layout;
}

// Refuses names that begin with a separator, that have a colon second (a drive letter), or that
// hold a NUL. It then checks every part split on either separator. The `<=` also visits the empty
// part after a trailing separator. For example, "a/../b" and "a\..\b" are refused, while "a..b"
// and "a/./b" pass.
bool isSafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // "C:..."
  if (name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    const std::string_view part(name.data() + start, end - start);
    if (part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<SfxScan> scanSfxArchive(const ByteSource& file, const SfxLayout& layout, std::string* error) {
  Window w{&file, layout.archiveOffset, layout.archiveSize};
  // The scan reads only headers, so it needs no password.
  Reader a = openReader(w, {}, error);
  if (!a) return std::nullopt;
  SfxScan scan;
  struct archive_entry* e = nullptr;
  for (;;) {
    const int r = archive_read_next_header(a.get(), &e);
    if (r == ARCHIVE_EOF) break;
    // Warnings are accepted; only worse results stop the scan.
    if (r < ARCHIVE_WARN) {
      fail(error, "the archive is damaged: " + archiveError(a.get(), "unreadable entry"));
      return std::nullopt;
    }
    SfxEntry entry;
    entry.name = entryName(e);
    const auto type = archive_entry_filetype(e);
    if (archive_entry_symlink(e) || archive_entry_hardlink(e) || (type != AE_IFREG && type != AE_IFDIR)) {
      fail(error, "the archive holds a link or special file, which is not extracted: \"" + entry.name + "\"");
      return std::nullopt;
    }
    if (!isSafeEntryName(entry.name)) {
      fail(error, "the archive holds an entry that would be written outside the folder: \"" + entry.name + "\"");
      return std::nullopt;
    }
    entry.folder = type == AE_IFDIR;
    // An entry whose size is unset, zero or negative counts as 0 bytes.
    entry.size = archive_entry_size_is_set(e) && archive_entry_size(e) > 0 ? static_cast<std::uint64_t>(archive_entry_size(e)) : 0;
    entry.encrypted = archive_entry_is_encrypted(e);
    scan.encrypted = scan.encrypted || entry.encrypted;
    scan.totalBytes += entry.size;
    scan.entries.push_back(std::move(entry));
  }
  return scan;
}

// Reads one byte of the first encrypted entry; a negative result means it could not be decoded
// with `password`. The header loop ends on any result other than ARCHIVE_OK, and then true is
// returned, as it is when no entry is encrypted.
bool checkSfxPassword(const ByteSource& file, const SfxLayout& layout, const std::string& password) {
  Window w{&file, layout.archiveOffset, layout.archiveSize};
  Reader a = openReader(w, password, nullptr);
  if (!a) return false;
  struct archive_entry* e = nullptr;
  while (archive_read_next_header(a.get(), &e) == ARCHIVE_OK) {
    if (!archive_entry_is_encrypted(e)) continue;
    char byte;
    return archive_read_data(a.get(), &byte, 1) >= 0;
  }
  return true;
}

bool readAllSfxEntries(const ByteSource& file, const SfxLayout& layout, const std::string& password, std::string* error) {
  Window w{&file, layout.archiveOffset, layout.archiveSize};
  Reader a = openReader(w, password, error);
  if (!a) return false;
  struct archive_entry* e = nullptr;
  for (;;) {
    const int r = archive_read_next_header(a.get(), &e);
    if (r == ARCHIVE_EOF) return true;
    if (r < ARCHIVE_WARN) return fail(error, archiveError(a.get(), "unreadable entry"));
    const void* block;
    size_t size;
    la_int64_t offset;
    int d;
    // Reads every block of the entry and drops it. Any end other than ARCHIVE_EOF is a failure.
    while ((d = archive_read_data_block(a.get(), &block, &size, &offset)) == ARCHIVE_OK) {
    }
    if (d != ARCHIVE_EOF) return fail(error, archiveError(a.get(), "unreadable data"));
  }
}

// Only totals above kSuspiciousExpansionBytes count. The ratio is compared by division, so nothing
// can overflow. Equal quotients with a remainder still mean total > 100 × archive. For example, a
// total of 2147483648 with an archive of 21474836 gives quotient 21474836 and remainder 48, so it
// is suspicious. An archive of 0 bytes is always suspicious here.
bool expandsSuspiciously(std::uint64_t totalBytes, std::uint64_t archiveBytes) {
  if (totalBytes <= kSuspiciousExpansionBytes) return false;
  return archiveBytes == 0 || totalBytes / kSuspiciousExpansionRatio > archiveBytes ||
         (totalBytes / kSuspiciousExpansionRatio == archiveBytes && totalBytes % kSuspiciousExpansionRatio != 0);
}

// Below 1024, the exact count is given, singular for 1. Above that, the value is divided by 1024
// until it is under 1024 or reaches TB. For example, 3481 bytes gives 3481 / 1024 = 3.399, shown
// as "3.40 KB".
std::string byteSizeText(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1024.0;
  std::size_t unit = 0;
  while (value >= 1024.0 && unit + 1 < std::size(units)) {
    value /= 1024.0;
    ++unit;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.2f %s", value, units[unit]);
  return text;
}

std::optional<std::uint64_t> freeBytesFor(const std::string& folder) {
  fs::path at = fs::path(folder).lexically_normal();
  for (;;) {
    struct statvfs vfs {};
    // f_bavail × f_frsize counts the blocks free to an unprivileged user, in bytes.
    if (::statvfs(at.c_str(), &vfs) == 0) return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    // Only a missing path part makes it try the parent. Any other error, or reaching a path with
    // no parent left, gives nothing.
    if (errno != ENOENT && errno != ENOTDIR) return std::nullopt;
    if (!at.has_relative_path()) return std::nullopt;
    fs::path parent = at.parent_path();
    if (parent == at) return std::nullopt;
    at = parent;
  }
}

std::string writtenFilesText(const std::vector<std::string>& written, const std::string& folder, std::size_t listed) {
  if (written.empty()) return "No file was written.";
  std::string text = "These files had been written to " + folder + " before it stopped, and are left there:";
  // For example, with 12 files and `listed` 10, ten names are shown, then "... and 2 more.".
  const std::size_t shown = std::min(listed, written.size());
  for (std::size_t i = 0; i < shown; ++i) text += "\n" + written[i];
  if (written.size() > shown) text += "\n... and " + std::to_string(written.size() - shown) + " more.";
  return text;
}

std::string extractFailureText(const ExtractResult& result, const std::string& folder, std::size_t listed) {
  return result.error + ".\n\n" + writtenFilesText(result.written, folder, listed);
}

namespace {

// True when no folder on the way to `name` (relative to the working folder)
// is a symbolic link, so that removing `name` removes what lies in the folder.
bool reachedWithoutLinks(const std::string& name) {
  // Checks each prefix that ends before a '/' with lstat, which does not follow links. "a/b/c"
  // checks "a" and "a/b". A prefix that is missing, is a link or is not a folder gives false.
  for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
    struct stat st {};
    if (::lstat(name.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  }
  return true;
}

}  // namespace

ExtractResult extractSfxArchive(const ByteSource& file, const SfxLayout& layout, const ExtractOptions& options) {
  ExtractResult result;
  auto scan = scanSfxArchive(file, layout, &result.error);
  if (!scan) return result;
  // With a filter, the total is recounted from the accepted entries, so the room, expansion and
  // progress figures match what is written.
  if (options.only) {
    scan->totalBytes = 0;
    for (const SfxEntry& entry : scan->entries)
      if (options.only(entry)) scan->totalBytes += entry.size;
  }

  // Room first: an archive that cannot fit is refused before anything is
  // written (and before asking about its size).
  const std::optional<std::uint64_t> free =
      options.freeSpace ? options.freeSpace(options.folder) : freeBytesFor(options.folder);
  // When the free space is unknown, extraction is not blocked.
  if (free && *free < scan->totalBytes) {
    result.status = ExtractStatus::NoRoom;
    result.bytesNeeded = scan->totalBytes;
    result.bytesFree = *free;
    result.error = "the files need " + byteSizeText(scan->totalBytes) + ", but only " + byteSizeText(*free) +
                   " are free on the disk of " + options.folder;
    return result;
  }
  if (expandsSuspiciously(scan->totalBytes, layout.archiveSize) &&
      !(options.confirmExpansion && options.confirmExpansion(scan->totalBytes, layout.archiveSize))) {
    result.status = ExtractStatus::Cancelled;
    result.error = "the archive of " + byteSizeText(layout.archiveSize) + " would expand to " +
                   byteSizeText(scan->totalBytes) + ", and it was not extracted";
    return result;
  }

  std::error_code ec;
  // Errors are ignored here. is_directory decides, so a folder that already exists is accepted.
  fs::create_directories(options.folder, ec);
  if (!fs::is_directory(options.folder)) {
    result.error = "the folder \"" + options.folder + "\" cannot be created";
    return result;
  }
  // Entry names are relative from here on, so `here` must live until the loop ends. It is declared
  // before the reader and writer, so it is destroyed after them.
  WorkingFolder here(options.folder);
  if (!here.ok()) {
    result.error = "the folder \"" + options.folder + "\" cannot be opened";
    return result;
  }

  Window w{&file, layout.archiveOffset, layout.archiveSize};
  Reader a = openReader(w, options.password, &result.error);
  if (!a) return result;
  std::unique_ptr<struct archive, decltype(&archive_write_free)> disk(archive_write_disk_new(), archive_write_free);
  // The writer never removes what is in the way itself (a file where a
  // folder goes, an empty folder where a file goes): what is there and what
  // is replaced is decided below.
  archive_write_disk_set_options(disk.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                 ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                 ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS |
                                                 ARCHIVE_EXTRACT_NO_OVERWRITE);

  // A local copy, so YesToAll and NoToAll change the later questions of this extraction only.
  OverwriteMode mode = options.overwrite;
  // Counts the data written, plus the sizes of existing files kept, so that progress still reaches
  // the total.
  std::uint64_t done = 0;
  struct archive_entry* e = nullptr;
  // The file being written, removed when its entry fails: what was written of
  // it is not a file the user should find.
  auto abandon = [&](const SfxEntry& entry) {
    // Finishing the entry closes the partly written file before it is unlinked. Folders are left
    // in place.
    archive_write_finish_entry(disk.get());
    if (!entry.folder) ::unlink(entry.name.c_str());
  };
  for (std::size_t index = 0;; ++index) {
    const int r = archive_read_next_header(a.get(), &e);
    if (r == ARCHIVE_EOF) break;
    // The second pass must meet the same entries in the same order as the scan. An extra header,
    // or a different name, stops extraction before anything unchecked is written.
    if (r < ARCHIVE_WARN || index >= scan->entries.size()) {
      result.error = "the archive is damaged: " + archiveError(a.get(), "unreadable entry");
      return result;
    }
    const SfxEntry& entry = scan->entries[index];
    if (entryName(e) != entry.name) {
      result.error = "the archive changed while it was read";
      return result;
    }
    if (options.only && !options.only(entry)) continue;  // the reader skips the data at the next header
    // The name was checked; the writer gets it exactly as checked.
    archive_entry_copy_pathname(e, entry.name.c_str());
    std::string shownName = entry.name;
    while (!shownName.empty() && shownName.back() == '/') shownName.pop_back();

    struct stat st {};
    // lstat does not follow a link standing at the name, so a link there is caught by the "not a
    // file" case.
    if (::lstat(entry.name.c_str(), &st) == 0) {
      if (entry.folder) {
        if (!S_ISDIR(st.st_mode)) {
          result.error = "\"" + shownName + "\" is a folder in the archive, but a file of that name is in its place";
          return result;
        }
      } else if (S_ISDIR(st.st_mode)) {
        result.error = "\"" + shownName + "\" is a file in the archive, but a folder of that name is in its place";
        return result;
      } else if (!S_ISREG(st.st_mode)) {
        result.error = "\"" + shownName + "\" cannot be written: something that is not a file is in its place";
        return result;
      } else {
        bool write = true;
        // In Ask mode without askOverwrite, `write` stays true and the file is overwritten.
        if (mode == OverwriteMode::Never) {
          write = false;
        } else if (mode == OverwriteMode::Ask && options.askOverwrite) {
          switch (options.askOverwrite((fs::path(options.folder) / entry.name).string())) {
            case OverwriteAnswer::Yes: break;
            case OverwriteAnswer::No: write = false; break;
            case OverwriteAnswer::YesToAll: mode = OverwriteMode::Always; break;
            case OverwriteAnswer::NoToAll: mode = OverwriteMode::Never; write = false; break;
          }
        }
        if (!write) {
          done += entry.size;
          continue;  // the reader skips the data at the next header
        }
        // Replaced: the old file goes first, unless a link on the way would
        // make that remove a file outside the folder (the writer refuses the
        // entry then).
        if (reachedWithoutLinks(entry.name) && ::unlink(entry.name.c_str()) != 0) {
          result.error = "\"" + shownName + "\" cannot be replaced: " + std::strerror(errno);
          return result;
        }
      }
    }

    // Warnings from the writer are accepted; only worse results stop extraction.
    if (archive_write_header(disk.get(), e) < ARCHIVE_WARN) {
      result.error = "\"" + shownName + "\" cannot be written: " + archiveError(disk.get(), "write error");
      return result;
    }
    const void* block;
    size_t size;
    la_int64_t offset;
    int d;
    std::uint64_t entryBytes = 0;
    while ((d = archive_read_data_block(a.get(), &block, &size, &offset)) == ARCHIVE_OK) {
      entryBytes += size;
      // More data than the entry declares: the free space was checked against
      // the declared sizes, so not one byte more is written.
      if (entryBytes > entry.size) {
        abandon(entry);
        result.error = "\"" + shownName + "\" is damaged: it holds more data than the archive says (" +
                       std::to_string(entry.size) + " bytes)";
        return result;
      }
      // The block's offset is passed through, so data at a gap within the file lands at its place.
      if (archive_write_data_block(disk.get(), block, size, offset) < ARCHIVE_OK) {
        result.error = "\"" + shownName + "\" cannot be written: " + archiveError(disk.get(), "write error");
        abandon(entry);
        return result;
      }
      done += size;
      // False from progress cancels the extraction. The partly written file is removed, and the
      // files already written stay.
      if (options.progress && !options.progress(done, scan->totalBytes)) {
        abandon(entry);
        result.status = ExtractStatus::Cancelled;
        return result;
      }
    }
    if (d != ARCHIVE_EOF) {
      // A decoding error counts as a wrong password only for an encrypted entry whose error names
      // the passphrase.
      if (entry.encrypted && isPasswordError(a.get())) {
        result.status = ExtractStatus::WrongPassword;
        result.error = "the password is not correct";
      } else {
        result.error = "\"" + shownName + "\" is damaged: " + archiveError(a.get(), "unreadable data");
      }
      abandon(entry);
      return result;
    }
    // Less data than declared is an error too. Folders carry no data, so they are exempt.
    if (!entry.folder && entryBytes != entry.size) {
      abandon(entry);
      result.error = "\"" + shownName + "\" is damaged: it holds " + std::to_string(entryBytes) +
                     " bytes of data, not the " + std::to_string(entry.size) + " the archive says";
      return result;
    }
    if (archive_write_finish_entry(disk.get()) < ARCHIVE_WARN) {
      result.error = "\"" + shownName + "\" cannot be written: " + archiveError(disk.get(), "write error");
      // The entry is already being finished here, so the file is unlinked directly instead of
      // through abandon, which would finish it again.
      if (!entry.folder) ::unlink(entry.name.c_str());
      return result;
    }
    // Only files are counted and listed; folders are not.
    if (!entry.folder) {
      ++result.filesWritten;
      result.written.push_back(entry.name);
    }
  }
  // A last call reports done equal to the total, even when kept or filtered entries left `done`
  // short. Its answer is not used.
  if (options.progress) options.progress(scan->totalBytes, scan->totalBytes);
  result.status = ExtractStatus::Done;
  return result;
}

}  // namespace tavo::sfx
