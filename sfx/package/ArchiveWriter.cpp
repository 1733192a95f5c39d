#include "sfx/package/ArchiveWriter.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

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

const ArchiveApi& archiveApi() {
  static const ArchiveApi api;
  return api;
}

struct Output {
  int fd = -1;
  int error = 0;
};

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

std::string archiveError(const ArchiveApi& api, struct archive* a) {
  const char* s = api.error_string(a);
  return s ? s : "the archive cannot be written";
}

}  // namespace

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
  std::error_code ec;
  return (fs::status(file, ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

bool listPresentationItems(const std::vector<PlayerFile>& playerFiles, const std::string& presentationFolder,
                           const std::string& presentationName, std::vector<ArchiveItem>& items, std::string* error) {
  items.clear();
  std::error_code ec;
  for (const PlayerFile& file : playerFiles) {
    if (!fs::is_regular_file(file.source, ec)) continue;
    items.push_back({file.source, file.name, fs::file_size(file.source, ec), file.name == kPlayerEntryName || isExecutable(file.source), std::nullopt});
  }
  if (!fs::is_directory(presentationFolder, ec)) {
    if (error) *error = "the presentation folder " + presentationFolder + " does not exist";
    return false;
  }
  std::vector<ArchiveItem> files;
  const fs::path root(presentationFolder);
  fs::recursive_directory_iterator it(root, fs::directory_options::none, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec)) continue;
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    const auto perms = entry.status(ec).permissions();
    files.push_back({entry.path().string(), presentationName + "/" + relative, entry.file_size(ec),
                     (perms & fs::perms::owner_exec) != fs::perms::none, std::nullopt});
  }
  if (ec) {
    if (error) *error = "the presentation folder cannot be read: " + ec.message();
    return false;
  }
  for (ArchiveItem& file : files) {
    if (file.entryName != presentationName + "/Project.ini") continue;
    file.text = project::publishedProjectText(file.diskPath);
    if (file.text) file.size = file.text->size();
  }
  std::sort(files.begin(), files.end(), [](const ArchiveItem& a, const ArchiveItem& b) { return a.entryName < b.entryName; });
  items.insert(items.end(), files.begin(), files.end());
  return true;
}

BuildResult writeZipArchive(int fd, const std::vector<ArchiveItem>& items, const std::string& password,
                            const BuildProgress& progress) {
  BuildResult result;
  const ArchiveApi& api = archiveApi();
  if (!api.lib.usable()) {
    result.error = api.lib.error();
    return result;
  }
  std::unique_ptr<struct archive, decltype(&archive_write_free)> a(api.write_new(), api.write_free);
  api.write_set_format_zip(a.get());
  // No padding after the archive: the end record must end the file.
  api.write_set_bytes_per_block(a.get(), 1 << 20);
  api.write_set_bytes_in_last_block(a.get(), 1);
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

  std::uint64_t total = 0;
  for (const ArchiveItem& item : items) total += item.size;
  std::uint64_t done = 0;
  std::vector<char> buffer(1 << 20);
  std::unique_ptr<struct archive_entry, decltype(&archive_entry_free)> entry(api.entry_new(), api.entry_free);

  auto failWith = [&](const std::string& why) {
    result.status = BuildStatus::Failed;
    result.error = out.error ? std::string(std::strerror(out.error)) : why;
    return result;
  };

  for (const ArchiveItem& item : items) {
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
    if (isCompressedAlready(item.entryName))
      api.write_zip_set_compression_store(a.get());
    else
      api.write_zip_set_compression_deflate(a.get());
    if (api.write_header(a.get(), entry.get()) != ARCHIVE_OK) {
      ::close(in);
      return failWith(archiveError(api, a.get()));
    }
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
  if (api.write_close(a.get()) != ARCHIVE_OK) return failWith(archiveError(api, a.get()));
  if (progress) progress(total, total);
  result.status = BuildStatus::Done;
  return result;
}

}  // namespace tavo::sfx
