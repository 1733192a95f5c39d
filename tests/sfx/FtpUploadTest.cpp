// SPDX-License-Identifier: Apache-2.0
// The web site route against a real FTP server on 127.0.0.1, started and
// stopped by the test.
#include <gtest/gtest.h>

#include <filesystem>

#include "sfx/publish/FtpUpload.h"
#include "tests/sfx/LocalFtpServer.h"
#include "tests/sfx/SfxFixture.h"

namespace fs = std::filesystem;
using namespace tavo::sfx;
using tavo::test::readFile;
using tavo::test::LocalFtpServer;
using tavo::test::TempFolder;

// The fixture presentation gets one more file whose name has blanks, an ampersand and a hash sign,
// so names that would need escaping in a URL are part of the upload. The account's directory is
// written with a leading and a trailing slash, yet the files are expected below server
// root/site/shows/Pres, the directory joined with the presentation name.
TEST(FtpUpload, UploadsThePresentationTreeByteForByte) {
  TempFolder area, server;
  const std::string presentation = tavo::test::makePresentation(area);
  area.write("Projects/Pres/News/Name with blanks & #.txt", "odd name");
  LocalFtpServer ftp(server.path(), "ann", "pw 1");
  ASSERT_GT(ftp.port(), 0) << "the local FTP server did not start";

  FtpAccount account{"127.0.0.1:" + std::to_string(ftp.port()), "ann", "pw 1", "/site/shows/"};
  std::uint64_t last = 0, total = 0;
  // The callback keeps the last pair it was given and returns true on every call, so the upload
  // runs to the end; afterwards the last done value must equal the total.
  const UploadResult result = FtpUploader().upload(account, presentation, "Pres", [&](std::uint64_t d, std::uint64_t t) {
    last = d;
    total = t;
    return true;
  });
  ASSERT_EQ(result.status, UploadStatus::Done) << result.error;
  EXPECT_EQ(result.filesUploaded, 5u);
  EXPECT_EQ(last, total);

  const fs::path uploaded = fs::path(server.path()) / "site/shows/Pres";
  std::size_t files = 0;
  // Each regular file of the local presentation is compared with the file at the same relative
  // path below the uploaded folder; the count taken here is matched against the server's file
  // count below, so an extra or a missing file on the server fails the test.
  for (const auto& e : fs::recursive_directory_iterator(presentation)) {
    if (!e.is_regular_file()) continue;
    EXPECT_EQ(readFile((uploaded / fs::relative(e.path(), presentation)).string()), readFile(e.path().string()))
        << e.path();
    ++files;
  }
  std::size_t serverFiles = 0;
  for (const auto& e : fs::recursive_directory_iterator(uploaded)) serverFiles += e.is_regular_file();
  EXPECT_EQ(serverFiles, files);
}

TEST(FtpUpload, RefusedLoginAndCancelAreNotSuccess) {
  TempFolder area, server;
  const std::string presentation = tavo::test::makePresentation(area);
  LocalFtpServer ftp(server.path(), "ann", "right");
  ASSERT_GT(ftp.port(), 0);
  const std::string address = "ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/";

  const UploadResult refused = FtpUploader().upload({address, "ann", "wrong", ""}, presentation, "Pres");
  EXPECT_EQ(refused.status, UploadStatus::Failed);
  EXPECT_FALSE(refused.error.empty());

  // The callback refuses on its first call, so this upload has to end as Cancelled, neither Done
  // nor Failed.
  const UploadResult cancelled =
      FtpUploader().upload({address, "ann", "right", ""}, presentation, "Pres", [](std::uint64_t, std::uint64_t) { return false; });
  EXPECT_EQ(cancelled.status, UploadStatus::Cancelled);

  // An address that is a single blank has to fail.
  EXPECT_EQ(FtpUploader().upload({" ", "ann", "right", ""}, presentation, "Pres").status, UploadStatus::Failed);
}

// Cancelled after the first file: the upload stops there and says so, and
// the next upload of the same presentation replaces it whole.
TEST(FtpUpload, ACancelledUploadStopsAndTheNextOneCompletesIt) {
  TempFolder area, server;
  const std::string presentation = tavo::test::makePresentation(area);
  // A 4 MB file makes the upload long enough for the cancel to land after some data has gone out
  // but before the last file is sent.
  area.write("Projects/Pres/News/big.bin", std::string(4 * 1024 * 1024, 'b'));
  LocalFtpServer ftp(server.path(), "ann", "pw");
  ASSERT_GT(ftp.port(), 0);
  const FtpAccount account{"127.0.0.1:" + std::to_string(ftp.port()), "ann", "pw", "site"};

  std::uint64_t firstDone = 0;
  const UploadResult cancelled =
      FtpUploader().upload(account, presentation, "Pres", [&](std::uint64_t done, std::uint64_t) {
        // firstDone takes the first nonzero done value and is never changed after that, so the
        // callback returns true until data has been sent and false from then on.
        if (done > 0 && firstDone == 0) firstDone = done;
        return firstDone == 0;  // cancel as soon as data went out
      });
  EXPECT_EQ(cancelled.status, UploadStatus::Cancelled);
  EXPECT_TRUE(cancelled.error.empty()) << cancelled.error;
  // More than one file in all, with fewer uploaded, shows that the upload stopped part way; the
  // empty error shows a cancel is not reported as a failure.
  EXPECT_GT(cancelled.filesInAll, 1u);
  EXPECT_LT(cancelled.filesUploaded, cancelled.filesInAll);

  // A second upload with no callback must finish every file, and the server tree must then match
  // the local one, whatever the cancelled run left behind.
  const UploadResult done = FtpUploader().upload(account, presentation, "Pres");
  ASSERT_EQ(done.status, UploadStatus::Done) << done.error;
  EXPECT_EQ(done.filesUploaded, done.filesInAll);
  const fs::path uploaded = fs::path(server.path()) / "site/Pres";
  for (const auto& e : fs::recursive_directory_iterator(presentation)) {
    if (!e.is_regular_file()) continue;
    EXPECT_EQ(readFile((uploaded / fs::relative(e.path(), presentation)).string()), readFile(e.path().string()))
        << e.path();
  }
}

TEST(FtpUpload, ServerAddressForms) {
  EXPECT_EQ(ftpServerUrl("ftp.example.com"), "ftp://ftp.example.com");
  EXPECT_EQ(ftpServerUrl(" ftp.example.com:2121/ "), "ftp://ftp.example.com:2121");
  EXPECT_EQ(ftpServerUrl("ftps://host/"), "ftps://host");
}
