// SPDX-License-Identifier: Apache-2.0
// Step 10's Broadcast Manager boxes and the Update Site route on a temporary
// work area: the boxes are stored in Project.ini, the route shows what will
// change before it writes the signed feed, and sends only what changed.
#include <QHeaderView>
#include <filesystem>

#include "creator/publish/UpdateSitePage.h"
#include "creator/wizard/TFmStep10.h"
#include "format/ProfileFile.h"
#include "tests/creator/CreatorFixture.h"
#include "tests/sfx/LocalFtpServer.h"
#include "tests/support/TempFolder.h"
#include "update/FeedApply.h"
#include "update/FeedConfig.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

class UpdateSiteTest : public CreatorFixture {
 protected:
  UpdateSiteTest() {
    // The returned path is used as a folder prefix with file names appended directly, as in show +
    // "Project.ini".
    show = presentation("Show", "[Project Info]\r\nPresentation Name=Show\r\n");
    // These provider files count among the files the first preview reports as added; Ticker.txt is
    // the one later rewritten to make a single change.
    t.write("area/Projects/Show/News/!Tavo.ini", "[Sponsor Options]\r\n");
    t.write("area/Projects/Show/News/Ticker.txt", "Old line\r\n");
    startOn("Show");
  }
  // The page is returned by reference but each test closes it and then deletes it itself with
  // delete &page.
  TFmStep10& openStep10() {
    return openPage<TFmStep10>();
  }
  std::string show;
};

TEST_F(UpdateSiteTest, TheBoxesAreStoredAndANeverFilledPageWritesNoUpdateSection) {
  {
    // The scope makes this page close and be deleted before Project.ini is loaded, so the check
    // sees what a page left untouched writes.
    auto& page = openStep10();
    page.closePage();
    delete &page;
  }
  EXPECT_FALSE(ProfileFile::load(show + "Project.ini").hasSection("Content Updates"));

  auto& page = openStep10();
  // Index i shows i+1 hours, so index 7 below is stored as spreadHours 8 and shown again as "8
  // hours".
  EXPECT_EQ(page.GrpUpdates->CBxUpdateSpread->count(), 24);
  EXPECT_EQ(page.GrpUpdates->CBxUpdateSpread->itemText(0), "1 hour");
  EXPECT_EQ(page.GrpUpdates->CBxUpdateSpread->itemText(23), "24 hours");
  page.GrpUpdates->EdFeedAddress->setText("https://example.org/show/");
  page.GrpUpdates->EdUpdateName->setText("Spring news");
  // QTime(5, 30) is stored zero-padded as "05:30".
  page.GrpUpdates->TmUpdateTime->setTime(QTime(5, 30));
  page.GrpUpdates->CBxUpdateSpread->setCurrentIndex(7);
  page.closePage();
  delete &page;
  const update::FeedSettings s = update::readFeedSettings(show + "Project.ini");
  EXPECT_EQ(s.feedAddress, "https://example.org/show/");
  EXPECT_EQ(s.updateName, "Spring news");
  EXPECT_EQ(s.updateTime, "05:30");
  EXPECT_EQ(s.spreadHours, 8);
  // A new page reads the boxes back from Project.ini, which proves the round trip.
  auto& again = openStep10();
  EXPECT_EQ(again.GrpUpdates->EdFeedAddress->text(), "https://example.org/show/");
  EXPECT_EQ(again.GrpUpdates->CBxUpdateSpread->currentText(), "8 hours");
  again.closePage();
  delete &again;
}

TEST_F(UpdateSiteTest, ShowChangesThenPublishWritesTheSignedFeedAndTheNextShowsOnlyTheChangedFile) {
  // The route is built straight on the session, not through the wizard; FormShow fills the folder
  // boxes.
  UpdateSitePage site(*session);
  site.FormShow();
  const std::string feed = site.EdFeedFolder->text().toStdString();
  EXPECT_EQ(feed, t / "area/Feeds/Show/");
  // Without a feed address there is nothing to publish to.
  EXPECT_FALSE(site.BtnUpdatePreviewClick());
  ASSERT_FALSE(platform.messages.shown.empty());
  EXPECT_TRUE(platform.messages.shown.back().text.contains("Step 10"));

  update::FeedSettings s;
  s.feedAddress = "https://example.org/show/";
  // The settings are written after the page was shown, yet the next preview succeeds, so each
  // click reads them from Project.ini afresh.
  ASSERT_TRUE(update::writeFeedSettings(show + "Project.ini", s));
  ASSERT_TRUE(site.BtnUpdatePreviewClick());
  EXPECT_TRUE(site.LbUpdateSummary->text().contains("3 added, 0 changed, 0 removed"))
      << site.LbUpdateSummary->text().toStdString();
  EXPECT_TRUE(site.MemoUpdateChanges->toPlainText().contains("Added: News/Ticker.txt"));
  EXPECT_FALSE(fs::exists(feed + "manifest.txt"));  // shown, not yet written
  // Publishing writes manifest.txt in the feed folder, Feed.manifest in the project folder and a
  // key under area/Keys named after the presentation.
  ASSERT_TRUE(site.BtnUpdatePublishClick());
  EXPECT_TRUE(fs::exists(feed + "manifest.txt"));
  EXPECT_TRUE(fs::exists(show + "Feed.manifest"));
  EXPECT_TRUE(fs::exists(t / "area/Keys/Show.key"));
  // The key went into Project.ini, and it verifies the list.
  auto target = update::feedTargetOf(show + "Project.ini");
  ASSERT_TRUE(target);
  EXPECT_TRUE(update::installedManifest(show, target->key));

  // "New line\r\n" is 10 bytes, which is exactly the "10 bytes to send" below, so only the changed
  // file's content is counted.
  t.write("area/Projects/Show/News/Ticker.txt", "New line\r\n");
  ASSERT_TRUE(site.BtnUpdatePreviewClick());
  EXPECT_TRUE(site.LbUpdateSummary->text().contains("0 added, 1 changed, 0 removed, 10 bytes to send"))
      << site.LbUpdateSummary->text().toStdString();
  // Unchanged files are left out of the list entirely.
  EXPECT_EQ(site.MemoUpdateChanges->toPlainText(), "Changed: News/Ticker.txt\n");
}

TEST_F(UpdateSiteTest, PublishWithUploadSendsTheServerTheChangedFileAndTheList) {
  tavo::test::TempFolder server;
  const std::string received = server / "received.log";
  // The local server keeps a log of each path it receives in received.log.
  tavo::test::LocalFtpServer ftp(server.path(), "author", "secret", received);
  ASSERT_GT(ftp.port(), 0);
  update::FeedSettings s;
  s.feedAddress = "https://example.org/show/";
  ASSERT_TRUE(update::writeFeedSettings(show + "Project.ini", s));
  UpdateSitePage site(*session);
  // The account hook is called again on each publish, which lets the test swap in a wrong password
  // further down.
  site.FtpAccountOf = [&] { return sfx::FtpAccount{"127.0.0.1:" + std::to_string(ftp.port()), "author", "secret", {}}; };
  site.FormShow();
  // The upload folder defaults to updates/ followed by the presentation name.
  EXPECT_EQ(site.EdUpdateFtpDir->text(), "updates/Show");
  site.CkBxUpdateFtp->setChecked(true);
  ASSERT_TRUE(site.BtnUpdatePublishClick()) << platform.messages.texts().join("; ").toStdString();
  EXPECT_EQ(tavo::test::readFile(server / "updates/Show/manifest.txt"),
            tavo::test::readFile(site.EdFeedFolder->text().toStdString() + "manifest.txt"));
  // Clearing the log makes it hold only the second publish's uploads.
  fs::remove(received);

  t.write("area/Projects/Show/News/Ticker.txt", "New line\r\n");
  ASSERT_TRUE(site.BtnUpdatePublishClick()) << platform.messages.texts().join("; ").toStdString();
  // Only the changed content goes up, stored under objects/ as the hex SHA-256 of its bytes,
  // followed by the list itself.
  EXPECT_EQ(tavo::test::readFile(received), "updates/Show/objects/" + update::toHex(update::sha256("New line\r\n")) +
                                                "\nupdates/Show/manifest.txt\n");
  EXPECT_TRUE(platform.messages.shown.back().text.contains("2 files sent")) << platform.messages.shown.back().text.toStdString();

  // A wrong password: the feed folder is written, the upload says it failed.
  site.FtpAccountOf = [&] { return sfx::FtpAccount{"127.0.0.1:" + std::to_string(ftp.port()), "author", "guess", {}}; };
  t.write("area/Projects/Show/News/Ticker.txt", "Third line\r\n");
  EXPECT_FALSE(site.BtnUpdatePublishClick());
  EXPECT_TRUE(platform.messages.shown.back().text.startsWith("The update was not uploaded"))
      << platform.messages.shown.back().text.toStdString();
}

}  // namespace
}  // namespace tavo::creator::test
