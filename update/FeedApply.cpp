// SPDX-License-Identifier: Apache-2.0
#include "update/FeedApply.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/FileText.h"
#include "common/QxMisc.h"

namespace fs = std::filesystem;

namespace tavo::update {

namespace {

// Opens the path read-only (as a folder when `directory` is set) only to fsync it, so that new
// entries and renames inside it reach the disk; a failed open, and any result of fsync, goes
// unreported.
void syncPath(const std::string& path, bool directory) {
  int fd = ::open(path.c_str(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Creates the target's parent folders, then tries a hard link, which shares the bytes with `from`
// and takes no extra space; when linking fails (for example across file systems), the error is
// cleared so that the caller only ever sees the copy's error.
bool linkOrCopy(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::create_directories(to.parent_path(), ec);
  if (ec) return false;
  fs::create_hard_link(from, to, ec);
  if (!ec) return true;
  ec.clear();
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}


}  // namespace

// Example: "/srv/Show/" gives presentation "/srv/Show", downloads "/srv/.Show.update-files",
// staging "/srv/.Show.update-new" and old "/srv/.Show.update-old"; all three are hidden siblings
// in the same parent, so renaming between them stays on one file system.
UpdateFolders updateFoldersFor(const std::string& presentationFolder) {
  fs::path p(withoutTrailingSeparator(presentationFolder));
  std::string name = p.filename().string();
  fs::path parent = p.parent_path();
  UpdateFolders f;
  f.presentation = p.string();
  f.downloads = (parent / ("." + name + ".update-files")).string();
  f.staging = (parent / ("." + name + ".update-new")).string();
  f.old = (parent / ("." + name + ".update-old")).string();
  return f;
}

// Downloads are named by the lowercase hex of their hash, so the same content is stored once
// whatever paths list it.
std::string downloadPath(const UpdateFolders& folders, const Sha256& hash) {
  return folders.downloads + "/" + toHex(hash);
}

// A missing file and a manifest that fails any check both give nothing, so the caller cannot tell
// them apart.
std::optional<Manifest> installedManifest(const std::string& presentationFolder, const PublicKey& key) {
  auto text = readFileBytes(withoutTrailingSeparator(presentationFolder) + "/" + kInstalledManifestName);
  if (!text) return std::nullopt;
  auto r = readManifest(*text, key);
  if (r.error != ManifestError::None) return std::nullopt;
  return r.manifest;
}

void recoverInterrupted(const std::string& presentationFolder) {
  UpdateFolders f = updateFoldersFor(presentationFolder);
  const std::string name = fs::path(f.presentation).filename().string();
  if (name.empty() || name == "." || name == "..") return;  // no folder of its own to put right
  std::error_code ec;
  // With no presentation folder, the staging folder wins only when its manifest exists; otherwise
  // the set-aside old folder is put back.
  if (!fs::exists(f.presentation, ec)) {
    // A swap without the exchange call was cut between its two renames.
    bool stagingComplete = fs::exists(f.staging + "/" + kInstalledManifestName, ec);
    // The manifest is written into staging after every file, so its presence means the new folder
    // is whole.
    if (stagingComplete)
      fs::rename(f.staging, f.presentation, ec);
    else if (fs::exists(f.old, ec))
      fs::rename(f.old, f.presentation, ec);
  }
  // Leftovers are removed only once a presentation folder exists; if neither rename could be made,
  // both folders stay for a later call. This also discards a staging folder whose build was cut
  // short.
  if (fs::exists(f.presentation, ec)) {
    fs::remove_all(f.staging, ec);
    fs::remove_all(f.old, ec);
  }
}

void recoverInterruptedIn(const std::string& parent) {
  static constexpr std::string_view kSuffixes[] = {".update-new", ".update-old"};
  std::vector<std::string> names;
  std::error_code ec;
  // An empty parent means the current folder; an error while listing simply ends the scan.
  for (fs::directory_iterator it(parent.empty() ? "." : parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.size() < 2 || entry[0] != '.') continue;
    // Example: ".Show.update-new" is 16 bytes with an 11-byte suffix, giving substr(1, 4) =
    // "Show". The length test keeps the name non-empty, and a folder with both leftovers is listed
    // twice, where the second call finds nothing to do.
    for (std::string_view suffix : kSuffixes)
      if (entry.size() > suffix.size() + 1 && entry.ends_with(suffix))
        names.push_back(entry.substr(1, entry.size() - 1 - suffix.size()));
  }
  // Names are gathered before anything is renamed or removed, so the directory being listed is
  // never changed under the iterator.
  for (const std::string& name : names) recoverInterrupted((fs::path(parent.empty() ? "." : parent) / name).string());
}

ApplyResult applyUpdate(const std::string& presentationFolder, const Manifest* installed, const Manifest& next,
                        const std::string& manifestText) {
  ApplyResult result;
  UpdateFolders f = updateFoldersFor(presentationFolder);
  std::error_code ec;
  // Left-over staging or old folders from an earlier kill are settled first, so the presentation
  // folder checked next is the real one.
  recoverInterrupted(presentationFolder);
  if (!fs::is_directory(f.presentation, ec)) {
    result.error = "The presentation folder " + f.presentation + " is missing.";
    return result;
  }
  // Staging is always rebuilt from scratch; only the error from create_directories is checked.
  fs::remove_all(f.staging, ec);
  fs::create_directories(f.staging, ec);
  if (ec) {
    result.error = "The update folder cannot be made: " + ec.message();
    return result;
  }

  // Only the size on disk is compared with the installed manifest here. When several files share a
  // hash, emplace keeps the first path.
  std::map<Sha256, std::string> oldByHash;  // a content the old folder holds, and where
  if (installed)
    for (const auto& file : installed->files) {
      fs::path p = fs::path(f.presentation) / file.path;
      if (fs::is_regular_file(p, ec) && fs::file_size(p, ec) == file.size) oldByHash.emplace(file.hash, p.string());
    }

  // Removes the whole staging folder and returns a copy of `result` with the reason; the
  // presentation folder has not been touched at any point where this is called.
  auto failAndClean = [&](std::string why) {
    std::error_code ignored;
    fs::remove_all(f.staging, ignored);
    result.error = std::move(why);
    return result;
  };

  for (const auto& file : next.files) {
    fs::path target = fs::path(f.staging) / file.path;
    // Content the old folder already holds is linked from there; everything else must come from
    // the downloads.
    auto old = oldByHash.find(file.hash);
    if (old != oldByHash.end()) {
      if (!linkOrCopy(old->second, target, ec))
        return failAndClean("The file " + file.path + " cannot be placed: " + ec.message());
      continue;
    }
    std::string downloaded = downloadPath(f, file.hash);
    std::uint64_t size = 0;
    // One read gives both the size and the hash, so a truncated or altered download is caught
    // before it is placed.
    auto hash = sha256File(downloaded, &size);
    if (!hash) return failAndClean("The file " + file.path + " was not downloaded.");
    if (size != file.size || !(*hash == file.hash))
      return failAndClean("The file " + file.path + " does not match its hash; nothing was changed.");
    if (!linkOrCopy(downloaded, target, ec))
      return failAndClean("The file " + file.path + " cannot be placed: " + ec.message());
  }
  // Written last: its presence marks the new folder complete.
  std::string error;
  if (!writeFileAtomic(f.staging + "/" + kInstalledManifestName, manifestText, &error))
    return failAndClean("The update list cannot be written: " + error);
  syncPath(f.staging, true);

  // RENAME_EXCHANGE swaps the two folders in one step; afterwards the staging name holds the old
  // presentation.
  if (::renameat2(AT_FDCWD, f.staging.c_str(), AT_FDCWD, f.presentation.c_str(), RENAME_EXCHANGE) != 0) {
    // These errors mean the exchange is not available here, so two renames are used instead; any
    // other error fails with the old folder still in place.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
      return failAndClean(std::string("The new presentation cannot replace the old one: ") + std::strerror(errno));
    // No exchange on this file system: two renames, which recoverInterrupted
    // completes or undoes after a kill between them.
    fs::remove_all(f.old, ec);
    // From here until the next rename there is no presentation folder.
    fs::rename(f.presentation, f.old, ec);
    if (ec) return failAndClean("The old presentation cannot be moved aside: " + ec.message());
    fs::rename(f.staging, f.presentation, ec);
    if (ec) {
      std::error_code back;
      // Tries to put the old folder back; the error from that attempt is ignored, and
      // recoverInterrupted can still restore it later.
      fs::rename(f.old, f.presentation, back);
      return failAndClean("The new presentation cannot be put in place: " + ec.message());
    }
    // Syncing the parent makes the renames durable before the old folder is deleted.
    syncPath(fs::path(f.presentation).parent_path().string(), true);
    fs::remove_all(f.old, ec);
  } else {
    syncPath(fs::path(f.presentation).parent_path().string(), true);
    fs::remove_all(f.staging, ec);  // now the old folder
  }
  // Downloads now live on in the presentation (hard links); drop the names.
  fs::remove_all(f.downloads, ec);
  result.ok = true;
  return result;
}

}  // namespace tavo::update
