// SPDX-License-Identifier: Apache-2.0
#pragma once
// The [Content Updates] section of a presentation's "Project.ini": where its
// feed is published and whom to trust. The creator writes it before it
// publishes; every copy of the presentation carries it.
//
//   [Content Updates]
//   Feed Address=https://example.org/news/      the folder that holds manifest.txt
//   Public Key=<base64 of the Ed25519 public key>
//   Name of Update=Winter news
//   Update Time=06:00                               when the author makes updates available
//   Update Spread Hours=4                           players spread their checks over this many hours

#include <optional>
#include <string>

#include "update/FeedFormat.h"

namespace tavo::update {

inline constexpr const char* kSectionContentUpdates = "Content Updates";

struct FeedSettings {
  std::string feedAddress;
  std::string publicKey;  // base64
  std::string updateName;
  std::string updateTime = "06:00";
  int spreadHours = 4;
};

FeedSettings readFeedSettings(const std::string& projectFile);
bool writeFeedSettings(const std::string& projectFile, const FeedSettings& settings);

// A presentation the player can update: an http(s) feed address and a valid key.
struct FeedTarget {
  std::string feedAddress;
  PublicKey key{};
};
std::optional<FeedTarget> feedTargetOf(const std::string& projectFile);

}  // namespace tavo::update
