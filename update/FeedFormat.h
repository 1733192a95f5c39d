// SPDX-License-Identifier: Apache-2.0
#pragma once
// The update feed's manifest: the list of every file of a presentation with its
// size and SHA-256, a sequence number that only grows, the time it was made and
// the update window the author chose, signed with the presentation's Ed25519
// key. The format is described for hosts and authors in docs/updates.md.
//
//   Tavo Update Feed 1
//   Sequence: 17
//   Made: 2026-12-13T14:40:00Z
//   Spread: 4
//   Name: Winter news
//   File: <sha256 hex> <size> <path inside the presentation, "/" separated>
//   ...
//   Signature: <base64 of the Ed25519 signature of every byte above this line>
//
// Lines end in LF. Every file's bytes are stored once on the host under
// objects/<sha256 hex>, so a file that did not change is never sent again.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::update {

inline constexpr const char* kManifestFileName = "manifest.txt";  // on the host
inline constexpr const char* kObjectsFolder = "objects";          // on the host
// The manifest a presentation was last published or updated with, kept inside
// the presentation folder so that it changes together with the files it lists.
inline constexpr const char* kInstalledManifestName = "Feed.manifest";

// A manifest larger than this is refused before it is parsed.
inline constexpr std::size_t kMaxManifestBytes = 8u << 20;
inline constexpr std::size_t kMaxManifestFiles = 200000;

using Sha256 = std::array<unsigned char, 32>;
using PublicKey = std::array<unsigned char, 32>;
using SecretKey = std::array<unsigned char, 64>;

struct FeedFile {
  std::string path;  // "/" separated, relative to the presentation folder
  std::uint64_t size = 0;
  Sha256 hash{};
  bool operator==(const FeedFile&) const = default;
};

struct Manifest {
  std::uint64_t sequence = 0;
  std::string made;       // UTC, "YYYY-MM-DDTHH:MM:SSZ"
  int spreadHours = 4;    // players spread their checks over this many hours (1..24)
  std::string name;       // "Name of Update"
  std::vector<FeedFile> files;
  std::uint64_t totalBytes() const;
};

// ---- hashes, keys, text forms ---------------------------------------------
std::string toHex(const Sha256& hash);
std::optional<Sha256> hashFromHex(std::string_view hex);
Sha256 sha256(std::string_view bytes);
// The hash of a file's bytes, read in blocks; nothing when it cannot be read.
std::optional<Sha256> sha256File(const std::string& path, std::uint64_t* size = nullptr);
std::string keyToBase64(const PublicKey& key);
std::optional<PublicKey> keyFromBase64(std::string_view text);
// A new Ed25519 key pair.
void makeKeyPair(PublicKey& publicKey, SecretKey& secretKey);
PublicKey publicKeyOf(const SecretKey& secretKey);

// ---- writing and reading ---------------------------------------------------
// The signed manifest text.
std::string writeManifest(const Manifest& manifest, const SecretKey& key);

enum class ManifestError {
  None,
  TooLarge,       // over kMaxManifestBytes or kMaxManifestFiles
  Malformed,      // not a manifest of this format
  BadSignature,   // the signature does not verify with the presentation's key
  UnsafeName,     // a file name that leaves the presentation, or names a file twice
};

struct ReadResult {
  ManifestError error = ManifestError::None;
  std::string detail;  // what was wrong, for the status line
  Manifest manifest;
};

// Verifies the signature with `key` before it trusts a single line, then
// parses. Every name is checked with `safeRelativePath`.
ReadResult readManifest(std::string_view text, const PublicKey& key);

// Whether `path` stays inside the presentation: relative, "/" separated, no
// empty, "." or ".." part, no "\", no control characters, not the installed
// manifest itself, at most 4096 bytes.
bool safeRelativePath(std::string_view path);

// "2026-12-13T14:40:00Z" for seconds since 1970 (UTC).
std::string utcText(std::int64_t secondsSinceEpoch);

}  // namespace tavo::update
