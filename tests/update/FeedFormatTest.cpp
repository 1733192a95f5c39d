// SPDX-License-Identifier: Apache-2.0
// The manifest: signed lists round-trip, and every hostile list is refused
// with the right reason before any of its names is trusted.
#include <gtest/gtest.h>

#include "update/FeedFormat.h"

using namespace tavo::update;

namespace {

// Each Keys holds a freshly made pair, so two instances give a key that signed the list and an
// unrelated one to check it against.
struct Keys {
  PublicKey pub{};
  SecretKey sec{};
  Keys() { makeKeyPair(pub, sec); }
};

// The three files total 120 + 33 + 4096 = 4249 bytes, which totalManifestBytes is checked against
// below; their hashes are of short strings and need not match the sizes.
Manifest sample() {
  Manifest m;
  m.sequence = 42;
  m.made = "2026-12-13T14:40:00Z";
  m.spreadHours = 6;
  m.name = "Winter news";
  m.files = {{"Project.ini", 120, sha256("p")}, {"News/Ticker.txt", 33, sha256("t")},
             {"News/Pictures/a b.jpg", 4096, sha256("a")}};
  return m;
}


}  // namespace

TEST(FeedFormat, SignedListReadsBackWithEveryField) {
  Keys k;
  const std::string text = writeManifest(sample(), k.sec);
  ReadResult r = readManifest(text, k.pub);
  ASSERT_EQ(r.error, ManifestError::None) << r.detail;
  EXPECT_EQ(r.manifest.sequence, 42u);
  EXPECT_EQ(r.manifest.made, "2026-12-13T14:40:00Z");
  EXPECT_EQ(r.manifest.spreadHours, 6);
  EXPECT_EQ(r.manifest.name, "Winter news");
  EXPECT_EQ(r.manifest.files, sample().files);
  EXPECT_EQ(r.manifest.totalBytes(), 120u + 33u + 4096u);
}

TEST(FeedFormat, AnotherKeyOrAnyChangedByteFailsTheSignature) {
  Keys k, other;
  const std::string text = writeManifest(sample(), k.sec);
  EXPECT_EQ(readManifest(text, other.pub).error, ManifestError::BadSignature);
  // Flip each byte of the signed part in turn: none may pass.
  const std::size_t signedEnd = text.find("Signature: ");
  // Only every seventh byte before "Signature: " is flipped, to keep the run short; flipping bit 0
  // changes the byte without changing the text's length.
  for (std::size_t i = 0; i < signedEnd; i += 7) {
    std::string bad = text;
    bad[i] = static_cast<char>(bad[i] ^ 0x01);
    EXPECT_NE(readManifest(bad, k.pub).error, ManifestError::None) << "byte " << i;
  }
  // A raised sequence number (a replay dressed up as new) is caught too.
  std::string raised = text;
  // Both strings are 12 characters, so the text keeps its shape and parses; only the signature
  // check can catch the raised number.
  raised.replace(raised.find("Sequence: 42"), 12, "Sequence: 99");
  EXPECT_EQ(readManifest(raised, k.pub).error, ManifestError::BadSignature);
}

TEST(FeedFormat, HostileListsSignedWithTheRightKeyAreStillRefused) {
  // Even the key holder cannot make a player write outside the presentation.
  Keys k;
  struct Case {
    const char* path;
    ManifestError expected;
  } cases[] = {
      {"../outside.txt", ManifestError::UnsafeName},
      {"News/../../etc/passwd", ManifestError::UnsafeName},
      {"/etc/passwd", ManifestError::UnsafeName},
      {"News//Ticker.txt", ManifestError::UnsafeName},
      {"./Ticker.txt", ManifestError::UnsafeName},
      {"News\\..\\..\\x", ManifestError::UnsafeName},
      {"C:/x", ManifestError::UnsafeName},
      {"News/\x01name", ManifestError::UnsafeName},
      {"Feed.manifest", ManifestError::UnsafeName},
      {"FEED.MANIFEST", ManifestError::UnsafeName},
      {"News/", ManifestError::UnsafeName},
  };
  // Each hostile name is appended to a valid list and signed with the right key, so the signature
  // passes and the name rules alone decide the error.
  for (const auto& c : cases) {
    Manifest m = sample();
    m.files.push_back({c.path, 1, sha256("x")});
    EXPECT_EQ(readManifest(writeManifest(m, k.sec), k.pub).error, c.expected) << c.path;
  }
  // The same name twice, without regard to case, and a file that is also a folder.
  for (auto extra : {"news/ticker.txt", "News", "Project.ini/x"}) {
    Manifest m = sample();
    m.files.push_back({extra, 1, sha256("x")});
    EXPECT_EQ(readManifest(writeManifest(m, k.sec), k.pub).error, ManifestError::UnsafeName) << extra;
  }
}

TEST(FeedFormat, MalformedOrOversizedTextIsRefusedWithoutACrash) {
  Keys k;
  const std::string good = writeManifest(sample(), k.sec);
  // Every case must fail, whatever the reason; only the oversized text, one byte over
  // kMaxManifestBytes, has its exact error checked below.
  const std::string cases[] = {
      "",
      "\n",
      "Signature: AAAA\n",
      "Tavo Update Feed 1\nSequence: 1\n",  // not signed
      good.substr(0, good.size() / 2),
      std::string(kMaxManifestBytes + 1, 'x'),
      good + "trailing garbage\n",
  };
  for (const auto& text : cases) EXPECT_NE(readManifest(text, k.pub).error, ManifestError::None);
  EXPECT_EQ(readManifest(std::string(kMaxManifestBytes + 1, 'x'), k.pub).error, ManifestError::TooLarge);
}

TEST(FeedFormat, HashesAndKeysHaveOneTextForm) {
  const Sha256 h = sha256("abc");
  EXPECT_EQ(toHex(h), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(hashFromHex(toHex(h)), h);
  // Only lowercase hex is read back, so a hash has a single text form, and a short string is
  // refused rather than padded.
  EXPECT_FALSE(hashFromHex("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
  EXPECT_FALSE(hashFromHex("ba78"));
  Keys k;
  EXPECT_EQ(keyFromBase64(keyToBase64(k.pub)), k.pub);
  EXPECT_EQ(publicKeyOf(k.sec), k.pub);
  EXPECT_FALSE(keyFromBase64("not a key"));
  EXPECT_FALSE(keyFromBase64("")) << "no key text is no key";
  // A valid key followed by extra base64 is refused, so trailing data cannot ride along with a
  // key.
  EXPECT_FALSE(keyFromBase64(keyToBase64(k.pub) + "AAAA"));
  EXPECT_EQ(utcText(0), "1970-01-01T00:00:00Z");
}
