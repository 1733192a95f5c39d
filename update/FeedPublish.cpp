// SPDX-License-Identifier: Apache-2.0
#include "update/FeedPublish.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "common/FileText.h"
#include "common/QxMisc.h"
#include "format/ProjectFile.h"

namespace fs = std::filesystem;

namespace tavo::update {

namespace {

// Every key file starts with this header and is followed only by the raw key bytes; any other
// length or prefix is read as damage.
constexpr std::string_view kKeyHeader = "Tavo feed secret key 1\n";


// "<file>.tmp" + up to six digits beside an existing <file>: a write that a
// killed writer left behind (see writeFileAtomic).
bool isWriterTemporary(const fs::path& path) {
  // With the writer's suffix S, "clip.mp4S12" beside "clip.mp4" matches, and so does "clip.mp4S"
  // with no digits; "S12" alone does not, because its base name is empty.
  const std::string name = path.filename().string();
  const std::string suffix = kTemporarySuffix;
  std::size_t at = name.rfind(suffix);
  if (at == std::string::npos || at == 0) return false;
  std::string digits = name.substr(at + suffix.size());
  // More than six characters, or any non-digit, after the last suffix means an ordinary file that
  // merely contains the suffix.
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  std::error_code ec;
  // Only counts as a leftover when the file it was writing still exists; an orphan is listed like
  // any other file.
  return fs::exists(path.parent_path() / name.substr(0, at), ec);
}

}  // namespace

std::string keyFilePath(const std::string& workArea, const std::string& presentationName) {
  return (fs::path(workArea) / "Keys" / (presentationName + ".key")).string();
}

// The order matters: a readable key is used, a readable but malformed one or an unreadable one is
// an error, and only a missing file leads to a new pair, so an existing key is never replaced by a
// new one.
std::optional<SecretKey> loadOrMakeKey(const std::string& workArea, const std::string& presentationName,
                                       std::string* error) {
  const std::string path = keyFilePath(workArea, presentationName);
  if (auto text = readFileBytes(path)) {
    SecretKey key{};
    // Exactly header plus key size, with the header at the start; anything else is refused rather
    // than cut or padded.
    if (text->size() == kKeyHeader.size() + key.size() && text->compare(0, kKeyHeader.size(), kKeyHeader) == 0) {
      std::copy(text->begin() + kKeyHeader.size(), text->end(), key.begin());
      return key;
    }
    if (error) *error = "The key file " + path + " is damaged; restore it from a backup.";
    return std::nullopt;
  }
  std::error_code ec;
  // A file that exists but could not be read is not taken as missing, so no second key is made
  // over it.
  if (fs::exists(path, ec)) {
    if (error) *error = "The key file " + path + " cannot be read.";
    return std::nullopt;
  }
  fs::path folder = fs::path(path).parent_path();
  fs::create_directories(folder, ec);
  ::chmod(folder.c_str(), 0700);
  PublicKey pub{};
  SecretKey key{};
  // Only the secret half is stored; the public half is derived again from it where needed.
  makeKeyPair(pub, key);
  // The temporary file is made owner-only before the secret goes into it.
  mode_t old = ::umask(077);
  std::string bytes(kKeyHeader);
  bytes.append(reinterpret_cast<const char*>(key.data()), key.size());
  std::string why;
  // The umask stays at 077 for the whole atomic write, so the temporary file is made owner-only
  // before the secret is written into it.
  bool ok = writeFileAtomic(path, bytes, &why);
  ::umask(old);
  if (!ok) {
    if (error) *error = "The key file " + path + " cannot be written: " + why;
    return std::nullopt;
  }
  ::chmod(path.c_str(), 0600);
  return key;
}

// The loop ends at the first error from any call that shares `ec` (listing, type test or relative
// path), and the check after the loop reports it as a listing failure.
std::optional<Manifest> manifestOfFolder(const std::string& presentationFolder, std::string* error) {
  Manifest m;
  std::error_code ec;
  fs::path root(presentationFolder);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Folders and anything else that is not a regular file are skipped; only files become manifest
    // entries.
    if (!it->is_regular_file(ec)) continue;
    std::string rel = fs::relative(it->path(), root, ec).generic_string();
    const std::string name = it->path().filename().string();
    // The comparison is on the whole relative path, ignoring case, so only the installed list at
    // the folder's top is left out.
    if (toLowerAnsi(rel) == toLowerAnsi(kInstalledManifestName)) continue;
    if (isWriterTemporary(it->path()))
      continue;  // a temporary left by a writer beside its file
    // One uncarriable name fails the whole manifest instead of being silently dropped, since
    // players would otherwise miss that file.
    if (!safeRelativePath(rel)) {
      if (error) *error = "The file name \"" + rel + "\" cannot be carried by an update.";
      return std::nullopt;
    }
    FeedFile f;
    f.path = rel;
    // Hashing also fills `f.size`, so size and hash come from the same read of the file.
    auto hash = sha256File(it->path().string(), &f.size);
    if (!hash) {
      if (error) *error = "The file " + rel + " cannot be read.";
      return std::nullopt;
    }
    f.hash = *hash;
    m.files.push_back(std::move(f));
  }
  if (ec) {
    if (error) *error = "The presentation folder cannot be listed: " + ec.message();
    return std::nullopt;
  }
  // Sorted by byte order of the path, so the same folder always gives the same manifest whatever
  // order the directory listing gave.
  std::sort(m.files.begin(), m.files.end(), [](const FeedFile& a, const FeedFile& b) { return a.path < b.path; });
  return m;
}

std::optional<FeedPublishPlan> planFeedPublish(const std::string& presentationFolder, const std::string& feedFolder,
                                               const SecretKey& key, FeedSettings settings, std::int64_t now,
                                               std::string* error) {
  // The public key is derived from the secret one, so Project.ini and the manifest check always
  // name the pair that signs.
  const PublicKey pub = publicKeyOf(key);
  settings.publicKey = keyToBase64(pub);
  std::string folder = presentationFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // Project.ini is written before the folder is listed, so the listed and hashed Project.ini
  // already carries the new settings and public key.
  if (!writeFeedSettings(project::projectFilePath(folder), settings)) {
    if (error) *error = "The presentation's Project.ini cannot be written.";
    return std::nullopt;
  }
  auto listed = manifestOfFolder(presentationFolder, error);
  if (!listed) return std::nullopt;
  FeedPublishPlan plan;
  // A feed manifest that is missing, unreadable or not verified by this key leaves `previous`
  // empty, and every file is then new.
  if (auto text = readFileBytes((fs::path(feedFolder) / kManifestFileName).string())) {
    auto r = readManifest(*text, pub);
    if (r.error == ManifestError::None) plan.previous = r.manifest;
  }
  // Current time in seconds, at least 1; with a previous sequence of 1700000005 and now at
  // 1700000000, the next one is 1700000006.
  std::uint64_t sequence = static_cast<std::uint64_t>(std::max<std::int64_t>(now, 1));
  if (plan.previous) sequence = std::max(sequence, plan.previous->sequence + 1);
  // The presentation's own list counts too: a feed folder that was lost must
  // not start below what players already have.
  if (auto installed = readFileBytes(folder + kInstalledManifestName)) {
    auto r = readManifest(*installed, pub);
    if (r.error == ManifestError::None) sequence = std::max(sequence, r.manifest.sequence + 1);
  }
  plan.next = std::move(*listed);
  plan.next.sequence = sequence;
  plan.next.made = utcText(now);
  // The spread is kept within 1 to 24 hours whatever the settings hold.
  plan.next.spreadHours = std::clamp(settings.spreadHours, 1, 24);
  plan.next.name = settings.updateName;
  plan.diff = diffManifests(plan.previous ? &*plan.previous : nullptr, plan.next);
  // Contents the host lacks although an earlier list named them are sent again.
  std::set<Sha256> queued;
  // Hashes already queued are skipped, so each content is sent at most once even when several
  // files share it.
  for (const auto& f : plan.diff.fetch) queued.insert(f.hash);
  for (const auto& f : plan.next.files) {
    std::error_code ec;
    if (queued.count(f.hash)) continue;
    // Checks the host's objects folder by name; an object present there is trusted as is and not
    // compared by content.
    if (!fs::exists(fs::path(feedFolder) / kObjectsFolder / toHex(f.hash), ec)) {
      queued.insert(f.hash);
      plan.diff.fetch.push_back(f);
      plan.diff.fetchBytes += f.size;
    }
  }
  // Signing happens here, so the plan carries the exact text that writeFeed puts on the host and
  // into the presentation.
  plan.manifestText = writeManifest(plan.next, key);
  return plan;
}

bool writeFeed(const std::string& presentationFolder, const std::string& feedFolder, const FeedPublishPlan& plan,
               std::string* error) {
  std::error_code ec;
  const fs::path objects = fs::path(feedFolder) / kObjectsFolder;
  // Also creates the feed folder itself, so a first publish into an empty place works.
  fs::create_directories(objects, ec);
  if (ec) {
    if (error) *error = "The feed folder cannot be made: " + ec.message();
    return false;
  }
  for (const auto& f : plan.diff.fetch) {
    const fs::path target = objects / toHex(f.hash);
    const fs::path source = fs::path(presentationFolder) / f.path;
    // Copied beside its place, checked, then renamed: a large video never
    // sits whole in memory, and a half-written content never has its name.
    const fs::path temp = target.string() + ".part";
    // A `.part` left by an earlier failed publish is overwritten.
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    // The copy is hashed again, so a file edited between planning and publishing is caught before
    // its name appears on the host.
    auto hash = ec ? std::nullopt : sha256File(temp.string());
    if (!hash || *hash != f.hash) {
      fs::remove(temp, ec);
      if (error) *error = "The file " + f.path + " changed or cannot be read while it is published; publish again.";
      return false;
    }
    // The rename happens only after the hash matched, so an object name only ever holds its full,
    // correct content.
    fs::rename(temp, target, ec);
    if (ec) {
      if (error) *error = "The feed file for " + f.path + " cannot be written: " + ec.message();
      return false;
    }
  }
  std::string why;
  const fs::path manifestPath = fs::path(feedFolder) / kManifestFileName;
  // The old manifest's time is read before it is replaced; when there is no old manifest, no
  // adjustment is needed.
  const auto oldTime = fs::last_write_time(manifestPath, ec);
  const bool hadOld = !ec;
  if (!writeFileAtomic(manifestPath.string(), plan.manifestText, &why)) {
    if (error) *error = "The feed's list cannot be written: " + why;
    return false;
  }
  // Web servers derive ETag and Last-Modified from the time in whole seconds
  // (and the size): a second publish within the same second would look
  // unchanged to every player. The new list is made at least a second newer.
  if (hadOld) {
    auto newTime = fs::last_write_time(manifestPath, ec);
    using namespace std::chrono;
    // Old at 10.7 s and new at 10.9 s both round down to 10, so the new time is set to 11.
    if (!ec && floor<seconds>(newTime) <= floor<seconds>(oldTime))
      fs::last_write_time(manifestPath, floor<seconds>(oldTime) + seconds(1), ec);
  }
  // Contents of the previous manifest are kept too, so a player holding the previous list can
  // still fetch its files.
  std::set<std::string> keep;
  for (const auto& f : plan.next.files) keep.insert(toHex(f.hash));
  if (plan.previous)
    for (const auto& f : plan.previous->files) keep.insert(toHex(f.hash));
  std::vector<fs::path> stale;
  // Every name in the objects folder that is not a kept hash is collected, including leftover
  // `.part` files, and is deleted only after the listing ends.
  for (auto it = fs::directory_iterator(objects, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (!keep.count(it->path().filename().string())) stale.push_back(it->path());
  for (const auto& p : stale) fs::remove(p, ec);
  // The installed list is written last, after the host has the full feed, so the presentation
  // records only what was published.
  if (!writeFileAtomic((fs::path(presentationFolder) / kInstalledManifestName).string(), plan.manifestText, &why)) {
    if (error) *error = "The presentation's update list cannot be written: " + why;
    return false;
  }
  return true;
}

}  // namespace tavo::update
