// SPDX-License-Identifier: Apache-2.0
#include "update/FeedFormat.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>

#include "common/QxMisc.h"

namespace tavo::update {

namespace {

constexpr std::string_view kHeader = "Tavo Update Feed 1";
constexpr std::string_view kSignatureTag = "Signature: ";

// The function-local static runs sodium_init once, even across threads; its result is not checked.
void ensureSodium() {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
}


bool parseUnsigned(std::string_view text, std::uint64_t& value) {
  // 20 digits is the length of the largest 64-bit value; from_chars rejects a sign, spaces and
  // overflow, and the end test rejects trailing characters.
  if (text.empty() || text.size() > 20) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && p == text.data() + text.size();
}

ReadResult fail(ManifestError error, std::string detail) {
  ReadResult r;
  r.error = error;
  r.detail = std::move(detail);
  return r;
}

}  // namespace

std::uint64_t Manifest::totalBytes() const {
  std::uint64_t sum = 0;
  for (const auto& f : files) sum += f.size;
  return sum;
}

// Each byte becomes two lowercase digits, high nibble first: 0xAB gives "ab".
std::string toHex(const Sha256& hash) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (unsigned char b : hash) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The result is exactly 32 bytes from exactly 64 characters; each pair is built high digit first.
std::optional<Sha256> hashFromHex(std::string_view hex) {
  if (hex.size() != 64) return std::nullopt;
  Sha256 out{};
  for (std::size_t i = 0; i < 32; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char c = hex[i * 2 + k];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else return std::nullopt;  // lower case only: one text per hash
      v = v * 16 + d;
    }
    out[i] = static_cast<unsigned char>(v);
  }
  return out;
}

Sha256 sha256(std::string_view bytes) {
  ensureSodium();
  Sha256 out{};
  crypto_hash_sha256(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return out;
}

// Reads in 64 KiB blocks. A short read ends the loop, either at end of file or on error, and
// ferror tells them apart. A 100000-byte file gives reads of 65536 and then 34464 bytes.
std::optional<Sha256> sha256File(const std::string& path, std::uint64_t* size) {
  ensureSodium();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::vector<unsigned char> buffer(1 << 16);
  std::uint64_t total = 0;
  bool ok = true;
  for (;;) {
    std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    if (n > 0) {
      crypto_hash_sha256_update(&state, buffer.data(), n);
      total += n;
    }
    if (n < buffer.size()) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  Sha256 out{};
  crypto_hash_sha256_final(&state, out.data());
  if (size) *size = total;
  return out;
}

std::string keyToBase64(const PublicKey& key) {
  ensureSodium();
  char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(text, sizeof text, key.data(), key.size(), sodium_base64_VARIANT_ORIGINAL);
  return text;
}

namespace {
// The decoded length must be exactly N and the whole text must be consumed, so short, long or
// trailing input is refused.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> fromBase64(std::string_view text) {
  // No text is no key (a presentation without an update feed, asked about by
  // every player a while after its start): libsodium is not started for it.
  if (text.empty()) return std::nullopt;
  ensureSodium();
  std::array<unsigned char, N> out{};
  std::size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      len != N || end != text.data() + text.size())
    return std::nullopt;
  return out;
}
}  // namespace

std::optional<PublicKey> keyFromBase64(std::string_view text) { return fromBase64<32>(text); }

void makeKeyPair(PublicKey& publicKey, SecretKey& secretKey) {
  ensureSodium();
  crypto_sign_keypair(publicKey.data(), secretKey.data());
}

PublicKey publicKeyOf(const SecretKey& secretKey) {
  ensureSodium();
  PublicKey pk{};
  crypto_sign_ed25519_sk_to_pk(pk.data(), secretKey.data());
  return pk;
}

std::string utcText(std::int64_t secondsSinceEpoch) {
  std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Parts are split on "/", and the loop also visits the part after the last slash, so "a//b" and
// "a/b/" fail on an empty part. Only the whole path is compared with the installed manifest's
// name, without regard to case: "FEED.MANIFEST" is refused, "x/Feed.manifest" is not.
bool safeRelativePath(std::string_view path) {
  if (path.empty() || path.size() > 4096) return false;
  if (path.front() == '/') return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.size() > 255) return false;
    start = end + 1;
  }
  if (toLowerAnsi(path) == toLowerAnsi(kInstalledManifestName)) return false;
  return true;
}

std::string writeManifest(const Manifest& manifest, const SecretKey& key) {
  ensureSodium();
  std::string body;
  body += kHeader;
  body += "\nSequence: " + std::to_string(manifest.sequence);
  body += "\nMade: " + manifest.made;
  body += "\nSpread: " + std::to_string(manifest.spreadHours);
  std::string name = manifest.name;
  // Line breaks in the name become spaces, so the name stays on its one line.
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  body += "\nName: " + name + "\n";
  for (const auto& f : manifest.files)
    body += "File: " + toHex(f.hash) + " " + std::to_string(f.size) + " " + f.path + "\n";
  unsigned char sig[crypto_sign_BYTES];
  // The signature covers the body up to and including its final LF, which is exactly the span
  // readManifest verifies.
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                       key.data());
  char text[sodium_base64_ENCODED_LEN(crypto_sign_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(text, sizeof text, sig, sizeof sig, sodium_base64_VARIANT_ORIGINAL);
  return body + std::string(kSignatureTag) + text + "\n";
}

ReadResult readManifest(std::string_view text, const PublicKey& key) {
  ensureSodium();
  if (text.size() > kMaxManifestBytes) return fail(ManifestError::TooLarge, "the update list is too large");
  // The signature line is the last line; everything before it is signed.
  std::string_view trimmed = text;
  // One final LF is dropped so that rfind finds the LF ending the body. Example: "H\nSignature:
  // X\n" gives body "H\n" and sigLine "Signature: X".
  if (!trimmed.empty() && trimmed.back() == '\n') trimmed.remove_suffix(1);
  std::size_t lineStart = trimmed.rfind('\n');
  if (lineStart == std::string_view::npos) return fail(ManifestError::Malformed, "not an update list");
  std::string_view body = text.substr(0, lineStart + 1);
  std::string_view sigLine = trimmed.substr(lineStart + 1);
  if (sigLine.substr(0, kSignatureTag.size()) != kSignatureTag)
    return fail(ManifestError::Malformed, "the update list is not signed");
  auto sig = fromBase64<crypto_sign_BYTES>(sigLine.substr(kSignatureTag.size()));
  if (!sig ||
      crypto_sign_verify_detached(sig->data(), reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                                  key.data()) != 0)
    return fail(ManifestError::BadSignature, "the update's signature does not match this presentation");

  // Signed by the presentation's key: now parse, still strictly.
  ReadResult r;
  Manifest& m = r.manifest;
  bool header = false, haveSequence = false;
  std::set<std::string> seen;      // names without regard to case
  std::set<std::string> folders;   // every folder prefix, without regard to case
  std::size_t pos = 0;
  // The body always ends in LF, so find never fails here. Repeated tags are accepted, and a later
  // one overwrites the earlier value.
  while (pos < body.size()) {
    std::size_t end = body.find('\n', pos);
    std::string_view line = body.substr(pos, end - pos);
    pos = end + 1;
    if (!header) {
      if (line != kHeader) return fail(ManifestError::Malformed, "not an update list of a known version");
      header = true;
      continue;
    }
    auto field = [&](std::string_view tag, std::string_view& value) {
      if (line.substr(0, tag.size()) != tag) return false;
      value = line.substr(tag.size());
      return true;
    };
    std::string_view v;
    if (field("Sequence: ", v)) {
      if (!parseUnsigned(v, m.sequence)) return fail(ManifestError::Malformed, "a bad sequence number");
      haveSequence = true;
    } else if (field("Made: ", v)) {
      m.made = std::string(v);
    } else if (field("Spread: ", v)) {
      std::uint64_t h = 0;
      if (!parseUnsigned(v, h) || h < 1 || h > 24) return fail(ManifestError::Malformed, "a bad update spread");
      m.spreadHours = static_cast<int>(h);
    } else if (field("Name: ", v)) {
      m.name = std::string(v);
    } else if (field("File: ", v)) {
      if (m.files.size() >= kMaxManifestFiles) return fail(ManifestError::TooLarge, "too many files");
      std::size_t s1 = v.find(' ');
      // The path is everything after the second space, so it may contain spaces; the size is
      // capped at 2^42 bytes.
      std::size_t s2 = s1 == std::string_view::npos ? s1 : v.find(' ', s1 + 1);
      if (s2 == std::string_view::npos) return fail(ManifestError::Malformed, "a bad file line");
      FeedFile f;
      auto hash = hashFromHex(v.substr(0, s1));
      if (!hash || !parseUnsigned(v.substr(s1 + 1, s2 - s1 - 1), f.size) || f.size > (std::uint64_t{1} << 42))
        return fail(ManifestError::Malformed, "a bad file line");
      f.hash = *hash;
      f.path = std::string(v.substr(s2 + 1));
      if (!safeRelativePath(f.path))
        return fail(ManifestError::UnsafeName, "the file name \"" + f.path + "\" leaves the presentation");
      std::string lower = toLowerAnsi(f.path);
      // `seen` holds every lowercased path and `folders` every lowercased folder prefix. With
      // "a/b" listed first, a later "a" hits `folders`; with "a" first, "a/b" hits `seen` through
      // its prefix. Either order is refused.
      if (!seen.insert(lower).second || folders.count(lower))
        return fail(ManifestError::UnsafeName, "the file name \"" + f.path + "\" is listed twice");
      for (std::size_t slash = lower.find('/'); slash != std::string::npos; slash = lower.find('/', slash + 1)) {
        std::string folder = lower.substr(0, slash);
        if (seen.count(folder))
          return fail(ManifestError::UnsafeName, "the file name \"" + f.path + "\" is listed twice");
        folders.insert(folder);
      }
      m.files.push_back(std::move(f));
    } else {
      return fail(ManifestError::Malformed, "an unknown line in the update list");
    }
  }
  if (!haveSequence) return fail(ManifestError::Malformed, "the update list has no sequence number");
  return r;
}

}  // namespace tavo::update
