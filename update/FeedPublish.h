// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator's side of the update feed: the presentation's key pair, the
// manifest of its folder, what a publish will change, and writing the feed to
// a folder that any static web host or CDN serves.
//
// The feed folder holds manifest.txt and objects/<sha256 hex>, one file per
// content. A publish writes the new contents first and the manifest last, so a
// player reading the host during a publish sees the old feed or the new one,
// whole. Contents of the previous feed stay one publish longer, for players
// that fetched the previous manifest just before.

#include <cstdint>
#include <optional>
#include <string>

#include "update/FeedConfig.h"
#include "update/FeedPlan.h"

namespace tavo::update {

// <work area>/Keys/<presentation name>.key: the secret key, readable by the
// owner only (folder 0700, file 0600). Made on first use.
std::string keyFilePath(const std::string& workArea, const std::string& presentationName);
std::optional<SecretKey> loadOrMakeKey(const std::string& workArea, const std::string& presentationName,
                                       std::string* error);

// The manifest of every file below `presentationFolder` (the installed list
// itself and temporary files left by writers excepted), sorted by name.
// A name that cannot be carried (see safeRelativePath) makes it fail.
std::optional<Manifest> manifestOfFolder(const std::string& presentationFolder, std::string* error);

struct FeedPublishPlan {
  Manifest next;
  std::optional<Manifest> previous;  // the feed folder's current manifest, when it verifies
  FeedDiff diff;                     // what the host will receive
  std::string manifestText;          // signed
};

// Writes the feed settings (with the public key) into the presentation's
// Project.ini, then lists the folder and compares it with the feed folder's
// manifest. The sequence number is above the previous one and never below the
// current time in seconds, so it grows even when the feed folder was lost.
std::optional<FeedPublishPlan> planFeedPublish(const std::string& presentationFolder, const std::string& feedFolder,
                                               const SecretKey& key, FeedSettings settings, std::int64_t now,
                                               std::string* error);

// Writes the new contents, then the manifest; removes contents that neither the
// new nor the previous manifest lists; puts the signed list into the
// presentation folder as its installed manifest.
bool writeFeed(const std::string& presentationFolder, const std::string& feedFolder, const FeedPublishPlan& plan,
               std::string* error);

}  // namespace tavo::update
