// SPDX-License-Identifier: Apache-2.0
#include "sfx/publish/FeedUpload.h"

#include <set>

#include "common/FileText.h"
#include "common/QxMisc.h"

namespace tavo::sfx {

namespace {

// A record starts with this prefix, the destination and a newline; everything after that is the
// manifest text as it was uploaded.
constexpr const char* kDestinationLine = "Destination: ";

// The place an account's upload goes to, as the record names it.
std::string destinationOf(const FtpAccount& account) {
  std::string directory = trimBlanks(account.directory);
  while (!directory.empty() && directory.front() == '/') directory.erase(0, 1);
  while (!directory.empty() && directory.back() == '/') directory.pop_back();
  return ftpServerUrl(account.server) + "/" + directory;
}

}  // namespace

std::string feedUploadRecordPath(const std::string& feedFolder) {
  // The trailing separator is removed first, so "out/feed/" gives "out/feed.uploaded", which sits
  // beside the folder rather than inside it.
  return withoutTrailingSeparator(feedFolder) + ".uploaded";
}

std::vector<std::string> feedFilesToSend(const update::Manifest& next, const update::Manifest* uploaded) {
  // The next manifest's hashes also go into this set, so a content that the new list names twice
  // is sent only once.
  std::set<update::Sha256> held;
  if (uploaded)
    for (const auto& f : uploaded->files) held.insert(f.hash);
  std::vector<std::string> out;
  for (const auto& f : next.files)
    if (held.insert(f.hash).second) out.push_back(std::string(update::kObjectsFolder) + "/" + update::toHex(f.hash));
  // The manifest is always added, and added last, even when no content is new.
  out.push_back(update::kManifestFileName);
  return out;
}

FeedUploadResult uploadFeed(const FtpAccount& account, const std::string& feedFolder, const update::PublicKey& key,
                            const FtpUploader::Progress& progress) {
  FeedUploadResult r;
  const std::string folder = withTrailingSeparator(feedFolder);
  const auto text = readFileBytes(folder + update::kManifestFileName);
  if (!text) {
    r.upload.error = "The feed folder " + folder + " holds no update list; publish the update first.";
    return r;
  }
  const update::ReadResult next = update::readManifest(*text, key);
  if (next.error != update::ManifestError::None) {
    r.upload.error = "The feed folder's update list cannot be used: " + next.detail;
    return r;
  }
  // What the server holds: the list of the last upload to the same place.
  const std::string destination = destinationOf(account);
  std::optional<update::Manifest> uploaded;
  // A record is used only if it names this same destination and its list verifies with `key`;
  // otherwise `uploaded` stays empty and every content is sent.
  if (auto record = readFileBytes(feedUploadRecordPath(folder))) {
    const std::string first = std::string(kDestinationLine) + destination + "\n";
    if (record->starts_with(first)) {
      const update::ReadResult previous = update::readManifest(std::string_view(*record).substr(first.size()), key);
      if (previous.error == update::ManifestError::None) uploaded = previous.manifest;
    }
  }
  r.sent = feedFilesToSend(next.manifest, uploaded ? &*uploaded : nullptr);
  std::vector<ArchiveItem> items;
  for (const std::string& name : r.sent) {
    ArchiveItem item;
    item.diskPath = folder + name;
    item.entryName = name;
    if (name == update::kManifestFileName) {
      item.text = *text;  // the very list that was checked, even if the folder changes meanwhile
      item.size = text->size();
    } else {
      std::uint64_t size = 0;
      // The object's size comes from hashing the file, and an unreadable object stops the upload
      // before anything is sent.
      if (!update::sha256File(item.diskPath, &size)) {
        r.upload.error = item.diskPath + " cannot be read; publish the update again.";
        return r;
      }
      item.size = size;
    }
    items.push_back(std::move(item));
  }
  // This replaces the whole UploadResult; no error can have been set on r.upload before this
  // point.
  r.upload = FtpUploader().uploadItems(account, items, progress);
  if (r.upload.status == UploadStatus::Done) {
    std::string error;
    // The record is written only after every file arrived, and it stores the checked manifest
    // text, so a later upload compares against what the server really received.
    if (!writeFileAtomic(feedUploadRecordPath(folder), std::string(kDestinationLine) + destination + "\n" + *text,
                         &error))
      r.upload.error = "The upload is complete, but its record cannot be written: " + error;
  }
  return r;
}

}  // namespace tavo::sfx
