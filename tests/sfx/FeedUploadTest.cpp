// SPDX-License-Identifier: Apache-2.0
// The update feed uploaded to a real FTP server on 127.0.0.1: the server
// receives only the contents it lacks, the list last, and ends up holding a
// feed a player can use; a failed upload is sent again in full next time.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "sfx/publish/FeedUpload.h"
#include "tests/sfx/LocalFtpServer.h"
#include "tests/update/FeedFixture.h"

namespace fs = std::filesystem;
using namespace tavo::sfx;
using tavo::test::Author;
using tavo::test::LocalFtpServer;
using tavo::test::TempFolder;
using tavo::test::readFile;

namespace {

// The lines the server noted since the last call, as a set of paths.
struct ReceivedLog {
  std::string path;
  std::size_t seen = 0;
  std::vector<std::string> fresh() {
    std::vector<std::string> all;
    std::istringstream in(readFile(path) == "<missing>" ? "" : readFile(path));
    for (std::string line; std::getline(in, line);) all.push_back(line);
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
    seen = all.size();
    return out;
  }
};

}  // namespace

TEST(FeedUpload, TheServerReceivesOnlyTheChangedContentsAndTheListLast) {
  TempFolder server, logs;
  Author author;
  ReceivedLog received{logs / "received"};
  LocalFtpServer ftp(server.path(), "ann", "secret", received.path);
  ASSERT_GT(ftp.port(), 0) << "the local FTP server did not start";
  const FtpAccount account{"127.0.0.1:" + std::to_string(ftp.port()), "ann", "secret", "news/feed"};
  const auto key = tavo::update::publicKeyOf(author.key);
  const std::string remote = server / "news/feed/";

  // The first upload sends every content once (two files share their bytes) and the list last.
  author.area.write("Projects/Demo/News/copy.png", std::string(5000, 'L'));
  auto first = author.publish();
  FeedUploadResult r1 = uploadFeed(account, author.feed, key);
  ASSERT_EQ(r1.upload.status, UploadStatus::Done) << r1.upload.error;
  std::vector<std::string> got = received.fresh();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "news/feed/manifest.txt");
  std::set<std::string> expected{"news/feed/manifest.txt"};
  for (const auto& f : first.next.files) expected.insert("news/feed/objects/" + tavo::update::toHex(f.hash));
  EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), expected);
  EXPECT_EQ(got.size(), expected.size()) << "a content was sent twice";
  EXPECT_EQ(first.next.files.size(), expected.size()) << "the fixture's shared content is not shared";

  // One changed ticker: that content and the list, nothing else.
  author.area.write("Projects/Demo/News/Ticker.txt", "Fresh line|\r\n");
  author.publish();
  FeedUploadResult r2 = uploadFeed(account, author.feed, key);
  ASSERT_EQ(r2.upload.status, UploadStatus::Done) << r2.upload.error;
  EXPECT_EQ(received.fresh(), (std::vector<std::string>{
                                  "news/feed/objects/" + tavo::update::toHex(tavo::update::sha256("Fresh line|\r\n")),
                                  "news/feed/manifest.txt"}));
  // The server now holds a whole feed: its list and every content it names, byte for byte.
  EXPECT_EQ(readFile(remote + "manifest.txt"), readFile(author.feed + "manifest.txt"));
  const auto onServer = tavo::update::readManifest(readFile(remote + "manifest.txt"), key);
  ASSERT_EQ(onServer.error, tavo::update::ManifestError::None);
  for (const auto& f : onServer.manifest.files)
    EXPECT_EQ(tavo::update::sha256File(remote + "objects/" + tavo::update::toHex(f.hash)), f.hash) << f.path;

  // Nothing changed: only the list.
  author.publish();
  ASSERT_EQ(uploadFeed(account, author.feed, key).upload.status, UploadStatus::Done);
  EXPECT_EQ(received.fresh(), std::vector<std::string>{"news/feed/manifest.txt"});

  // Another folder on the server holds nothing yet: everything goes there.
  FtpAccount elsewhere = account;
  elsewhere.directory = "mirror";
  ASSERT_EQ(uploadFeed(elsewhere, author.feed, key).upload.status, UploadStatus::Done);
  std::set<tavo::update::Sha256> contents;
  for (const auto& f : onServer.manifest.files) contents.insert(f.hash);
  EXPECT_EQ(received.fresh().size(), contents.size() + 1);
}

TEST(FeedUpload, AFailedUploadIsNotTakenForOneThatArrived) {
  TempFolder server, logs;
  Author author;
  ReceivedLog received{logs / "received"};
  LocalFtpServer ftp(server.path(), "ann", "secret", received.path);
  ASSERT_GT(ftp.port(), 0);
  const auto key = tavo::update::publicKeyOf(author.key);
  FtpAccount account{"127.0.0.1:" + std::to_string(ftp.port()), "ann", "secret", "feed"};
  auto first = author.publish();
  ASSERT_EQ(uploadFeed(account, author.feed, key).upload.status, UploadStatus::Done);
  received.fresh();

  // A wrong password: nothing arrives, and the upload says so.
  author.area.write("Projects/Demo/News/Ticker.txt", "Second|\r\n");
  author.publish();
  FtpAccount wrong = account;
  wrong.password = "guess";
  FeedUploadResult refused = uploadFeed(wrong, author.feed, key);
  EXPECT_EQ(refused.upload.status, UploadStatus::Failed);
  EXPECT_FALSE(refused.upload.error.empty());
  EXPECT_TRUE(received.fresh().empty());
  // A cancel after the first content: the list never reaches the server.
  author.area.write("Projects/Demo/News/more.txt", "More\r\n");
  author.publish();
  FeedUploadResult cancelled = uploadFeed(account, author.feed, key, [](std::uint64_t done, std::uint64_t) {
    return done == 0;
  });
  EXPECT_EQ(cancelled.upload.status, UploadStatus::Cancelled);
  for (const std::string& f : received.fresh()) EXPECT_NE(f, "feed/manifest.txt");
  EXPECT_EQ(readFile(server / "feed/manifest.txt"), first.manifestText) << "the server's list changed";

  // The next upload sends what the last complete one did not: both changes and the list.
  FeedUploadResult again = uploadFeed(account, author.feed, key);
  ASSERT_EQ(again.upload.status, UploadStatus::Done) << again.upload.error;
  std::set<std::string> got;
  for (const std::string& f : received.fresh()) got.insert(f);
  EXPECT_TRUE(got.count("feed/objects/" + tavo::update::toHex(tavo::update::sha256("Second|\r\n"))));
  EXPECT_TRUE(got.count("feed/objects/" + tavo::update::toHex(tavo::update::sha256("More\r\n"))));
  EXPECT_TRUE(got.count("feed/manifest.txt"));
  EXPECT_EQ(readFile(server / "feed/manifest.txt"), readFile(author.feed + "manifest.txt"));

  // A feed folder without a list is refused before the server is asked.
  TempFolder empty;
  EXPECT_EQ(uploadFeed(account, empty.path(), key).upload.status, UploadStatus::Failed);
}
