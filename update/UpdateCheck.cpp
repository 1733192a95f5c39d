// SPDX-License-Identifier: Apache-2.0
#include "update/UpdateCheck.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <set>

#include "common/QxMisc.h"
#include "format/ProjectFile.h"
#include "update/FeedApply.h"
#include "update/FeedConfig.h"

namespace fs = std::filesystem;

namespace tavo::update {

namespace {

// Counts the blocks open to unprivileged users times the fragment size; a failed statvfs gives 0,
// which makes checkUpdate refuse for lack of disk space.
std::uint64_t freeSpaceAt(const std::string& folder) {
  struct statvfs s {};
  if (::statvfs(folder.c_str(), &s) != 0) return 0;
  return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
}


}  // namespace

// "Lobby/a.png" and "Lobby/b.png" give "Lobby" once; a path without a slash (a file at the top)
// names no folder. Names keep the order in which they were first seen.
std::vector<std::string> channelsTouched(const FeedDiff& diff) {
  std::set<std::string> seen;
  std::vector<std::string> out;
  auto note = [&](const std::string& path) {
    auto slash = path.find('/');
    if (slash == std::string::npos) return;
    std::string top = path.substr(0, slash);
    if (seen.insert(top).second) out.push_back(top);
  };
  for (const auto& f : diff.added) note(f.path);
  for (const auto& f : diff.changed) note(f.path);
  for (const auto& p : diff.removed) note(p);
  return out;
}

CheckResult checkForUpdate(const std::string& presentationFolder, const FeedMemo& memo, HttpClient& http,
                           const CheckOptions& options) {
  CheckResult r;
  r.memo = memo;
  // The folder is normalized first; a folder given with a trailing slash keeps it, so the check
  // only adds a slash when none is there.
  const std::string folder = fs::path(presentationFolder).lexically_normal().string();
  const std::string projectFile = project::projectFilePath(folder.back() == '/' ? folder : folder + "/");
  // Runs before the installed list is read, so the check sees the folder as that step leaves it.
  recoverInterrupted(folder);
  auto target = feedTargetOf(projectFile);
  if (!target) {
    r.outcome = CheckOutcome::NoFeed;
    r.status = "This presentation has no update feed.";
    return r;
  }
  auto installed = installedManifest(folder, target->key);
  // Without an installed list the sequence is 0, so any feed sequence above 0 counts as newer.
  r.sequence = installed ? installed->sequence : 0;

  // Without an installed list the conditional request would hide a feed that
  // was never applied: ask unconditionally then.
  const bool conditional = installed.has_value();
  // The manifest download is capped at kMaxManifestBytes; a larger answer fails the check.
  HttpResponse answer = http.get(joinUrl(target->feedAddress, kManifestFileName), conditional ? memo.etag : "",
                                 conditional ? memo.lastModified : "", kMaxManifestBytes);
  if (!answer.error.empty()) {
    r.outcome = CheckOutcome::Failed;
    r.status = answer.error;
    return r;
  }
  if (answer.notModified()) {
    r.outcome = CheckOutcome::UpToDate;
    r.status = "Up to date (update " + std::to_string(r.sequence) + ").";
    return r;
  }
  ReadResult read = readManifest(answer.body, target->key);
  if (read.error != ManifestError::None) {
    // A bad signature or an unsafe name is a refusal of the feed; any other read error counts as a
    // failed check.
    r.outcome = read.error == ManifestError::BadSignature || read.error == ManifestError::UnsafeName
                    ? CheckOutcome::Refused
                    : CheckOutcome::Failed;
    r.status = "Update refused: " + read.detail + "; nothing was changed.";
    return r;
  }
  const Manifest& next = read.manifest;
  // Only an equal sequence is caught here; a lower one goes on to checkUpdate and is refused there
  // as not newer.
  if (installed && next.sequence == installed->sequence) {
    // The same list again (a host without ETag or Last-Modified): nothing new.
    r.memo = FeedMemo{answer.etag, answer.lastModified};
    r.outcome = CheckOutcome::UpToDate;
    r.status = "Up to date (update " + std::to_string(r.sequence) + ").";
    return r;
  }
  FeedDiff diff = diffManifests(installed ? &*installed : nullptr, next);
  // A content whose old copy is missing or damaged in size is fetched again.
  if (installed) {
    std::set<Sha256> queued;
    for (const auto& f : diff.fetch) queued.insert(f.hash);
    std::set<Sha256> present;
    // An old file counts as present only if it is a regular file of the listed size; its hash is
    // not computed again here.
    for (const auto& f : installed->files) {
      std::error_code ec;
      fs::path p = fs::path(folder) / f.path;
      if (fs::is_regular_file(p, ec) && fs::file_size(p, ec) == f.size) present.insert(f.hash);
    }
    for (const auto& f : next.files)
      if (!present.count(f.hash) && queued.insert(f.hash).second) {
        diff.fetch.push_back(f);
        diff.fetchBytes += f.size;
      }
  }
  PlanLimits limits;
  limits.viewerLimitBytes = options.viewerLimitBytes;
  // A given `freeBytes` replaces the disk query; otherwise the space of the folder's parent is
  // measured.
  limits.freeBytes = options.freeBytes ? *options.freeBytes : freeSpaceAt(fs::path(folder).parent_path().string());
  std::string detail;
  if (checkUpdate(r.sequence, next, diff, limits, &detail) != Refusal::None) {
    r.outcome = CheckOutcome::Refused;
    r.status = "Update refused: " + detail;
    return r;
  }

  UpdateFolders folders = updateFoldersFor(folder);
  for (const auto& f : diff.fetch) {
    std::string dest = downloadPath(folders, f.hash);
    std::error_code ec;
    // An existing download is not fetched again here; it is verified when the update is applied.
    if (fs::exists(dest, ec)) continue;  // fetched by an earlier attempt; checked again when applied
    // Objects are addressed as <feed>/<objects folder>/<hex hash>.
    FetchResult got = http.fetch(joinUrl(joinUrl(target->feedAddress, kObjectsFolder), toHex(f.hash)), dest,
                                 f.size, f.hash);
    // The first failed download ends the check before anything is applied, so the presentation
    // stays as it was.
    if (!got.ok) {
      r.outcome = CheckOutcome::Failed;
      r.status = got.error + " (" + f.path + "); the presentation was not changed.";
      return r;
    }
  }
  // The signed text as received is handed on with the parsed manifest.
  ApplyResult applied = applyUpdate(folder, installed ? &*installed : nullptr, next, answer.body);
  if (!applied.ok) {
    r.outcome = CheckOutcome::Failed;
    r.status = applied.error;
    return r;
  }
  // The memo is updated only after a successful apply, so a failed update makes the next check ask
  // unconditionally, not receive a 304.
  r.memo = FeedMemo{answer.etag, answer.lastModified};
  r.outcome = CheckOutcome::Updated;
  r.sequence = next.sequence;
  r.changedChannels = channelsTouched(diff);
  for (const auto& f : diff.changed)
    if (toLowerAnsi(f.path) == "project.ini") r.projectChanged = true;
  r.status = "Updated to update " + std::to_string(next.sequence) + (next.name.empty() ? "" : " \"" + next.name + "\"") +
             ": " + describeDiff(diff) + ".";
  r.diff = std::move(diff);
  return r;
}

}  // namespace tavo::update
