// SPDX-License-Identifier: Apache-2.0
// The creator writes a feed to a folder; an installed copy applies it through
// its staging folder, whole or not at all, even when killed at any moment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "common/FileText.h"
#include "tests/support/TempFolder.h"
#include "update/FeedApply.h"
#include "update/FeedPublish.h"
#include "tests/update/FeedFixture.h"

using namespace tavo::update;
using tavo::test::TempFolder;
using tavo::test::Author;
using tavo::test::tree;
namespace fs = std::filesystem;


TEST(FeedPublish, TheKeyIsMadeOnceAndReadableByItsOwnerOnly) {
  TempFolder area;
  std::string error;
  auto first = loadOrMakeKey(area / "", "Demo", &error);
  ASSERT_TRUE(first) << error;
  auto again = loadOrMakeKey(area / "", "Demo", &error);
  ASSERT_TRUE(again);
  EXPECT_EQ(*first, *again);
  struct stat st {};
  ASSERT_EQ(::stat(keyFilePath(area / "", "Demo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((area / "Keys").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A damaged key file is never silently replaced by a new key: players trust the old one.
  area.write("Keys/Demo.key", "garbage");
  EXPECT_FALSE(loadOrMakeKey(area / "", "Demo", &error));
  EXPECT_NE(error.find("damaged"), std::string::npos);
}

TEST(FeedPublish, APublishSendsOnlyWhatChangedAndShowsItFirst) {
  Author a;
  FeedPublishPlan first = a.publish();
  EXPECT_EQ(first.diff.added.size(), 4u);  // Project.ini, !Tavo.ini, Ticker.txt, logo.png
  EXPECT_TRUE(fs::exists(fs::path(a.feed) / "manifest.txt"));
  EXPECT_EQ(tavo::test::readFile(a.feed + "manifest.txt"), tavo::test::readFile(a.presentation + "Feed.manifest"));
  // The key and address went into Project.ini, which the list covers.
  FeedSettings s = readFeedSettings(a.presentation + "Project.ini");
  EXPECT_EQ(s.feedAddress, "http://127.0.0.1/demo/");
  EXPECT_EQ(keyFromBase64(s.publicKey), publicKeyOf(a.key));

  // Nothing changed: nothing to send, and a higher sequence still.
  FeedPublishPlan same = a.plan();
  EXPECT_TRUE(same.diff.empty());
  EXPECT_EQ(same.diff.fetchBytes, 0u);
  EXPECT_GT(same.next.sequence, first.next.sequence);

  // One ticker line changed: that file alone is sent; the old content stays
  // on the host one publish longer for players mid-way.
  a.area.write("Projects/Demo/News/Ticker.txt", "Second line|http://b\r\n");
  const std::string oldTicker = toHex(sha256("First line|http://a\r\n"));
  FeedPublishPlan second = a.publish();
  ASSERT_EQ(second.diff.changed.size(), 1u);
  EXPECT_EQ(second.diff.changed[0].path, "News/Ticker.txt");
  EXPECT_EQ(second.diff.fetch.size(), 1u);
  EXPECT_TRUE(fs::exists(a.feed + "objects/" + oldTicker));
  a.area.write("Projects/Demo/News/Ticker.txt", "Third line\r\n");
  a.publish();
  EXPECT_FALSE(fs::exists(a.feed + "objects/" + oldTicker));
  EXPECT_EQ(std::distance(fs::directory_iterator(a.feed + "objects"), fs::directory_iterator()), 5);
  // A temporary left by a killed writer is not published.
  a.area.write("Projects/Demo/News/Ticker.txt.tmp12", "half");
  FeedPublishPlan withLeftover = a.plan();
  for (const auto& f : withLeftover.next.files) EXPECT_NE(f.path, "News/Ticker.txt.tmp12");
}

TEST(FeedApply, AnUpdateReplacesTheFolderWholeAndRefusesABadFile) {
  Author a;
  a.publish();
  TempFolder player;
  fs::copy(a.presentation, player / "Demo", fs::copy_options::recursive);
  const std::string installedFolder = player / "Demo";
  const PublicKey pub = publicKeyOf(a.key);
  auto installed = installedManifest(installedFolder, pub);
  ASSERT_TRUE(installed);

  a.area.write("Projects/Demo/News/Ticker.txt", "New line\r\n");
  a.area.write("Projects/Demo/Weather/!Tavo.ini", "[Sponsor Options]\r\n");
  fs::remove(a.presentation + "News/logo.png");
  FeedPublishPlan next = a.publish();
  UpdateFolders folders = updateFoldersFor(installedFolder);

  // A download whose bytes do not match its hash: refused, nothing changed.
  fs::create_directories(folders.downloads);
  for (const auto& f : next.diff.fetch)
    tavo::writeFileAtomic(downloadPath(folders, f.hash), "tampered");
  const auto before = tree(installedFolder);
  ApplyResult bad = applyUpdate(installedFolder, &*installed, next.next, next.manifestText);
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("does not match its hash"), std::string::npos) << bad.error;
  EXPECT_EQ(tree(installedFolder), before);
  EXPECT_FALSE(fs::exists(folders.staging));

  for (const auto& f : next.diff.fetch)
    fs::copy_file(a.presentation + f.path, downloadPath(folders, f.hash), fs::copy_options::overwrite_existing);
  ApplyResult good = applyUpdate(installedFolder, &*installed, next.next, next.manifestText);
  ASSERT_TRUE(good.ok) << good.error;
  EXPECT_EQ(tree(installedFolder), tree(a.presentation));
  EXPECT_EQ(installedManifest(installedFolder, pub)->sequence, next.next.sequence);
  EXPECT_FALSE(fs::exists(folders.staging));
  EXPECT_FALSE(fs::exists(folders.downloads));
}

TEST(FeedApply, AKillAtAnyMomentLeavesTheOldPresentationOrTheNewOne) {
  // 100 updates, each killed (SIGKILL) after a random delay somewhere in its
  // course; after each, the folder equals the old or the new presentation
  // exactly, and the next attempt completes it.
  Author a;
  for (int i = 0; i < 60; ++i) a.area.write("Projects/Demo/News/file" + std::to_string(i) + ".txt", std::string(20000, 'a' + i % 26));
  a.publish();
  TempFolder player;
  fs::copy(a.presentation, player / "Demo", fs::copy_options::recursive);
  const std::string installedFolder = player / "Demo";
  const PublicKey pub = publicKeyOf(a.key);
  std::mt19937 random(12345);
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 100; ++round) {
    auto oldTree = tree(installedFolder);
    auto installed = installedManifest(installedFolder, pub);
    ASSERT_TRUE(installed);
    for (int i = 0; i < 60; i += 3)
      a.area.write("Projects/Demo/News/file" + std::to_string(i) + ".txt", std::to_string(round) + std::string(20000, 'x'));
    FeedPublishPlan next = a.publish();
    UpdateFolders folders = updateFoldersFor(installedFolder);
    fs::create_directories(folders.downloads);
    for (const auto& f : next.diff.fetch)
      fs::copy_file(a.presentation + f.path, downloadPath(folders, f.hash), fs::copy_options::overwrite_existing);
    auto newTree = tree(a.presentation);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ApplyResult r = applyUpdate(installedFolder, &*installed, next.next, next.manifestText);
      ::_exit(r.ok ? 0 : 1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    recoverInterrupted(installedFolder);
    auto now = tree(installedFolder);
    const bool isOld = now == oldTree, isNew = now == newTree;
    ASSERT_TRUE(isOld || isNew) << "round " << round << ": a mix of old and new files";
    auto listed = installedManifest(installedFolder, pub);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->sequence, isNew ? next.next.sequence : installed->sequence) << round;
    if (isOld) {
      ++sawOld;
      ApplyResult r = applyUpdate(installedFolder, &*installed, next.next, next.manifestText);
      ASSERT_TRUE(r.ok) << r.error;
      ASSERT_EQ(tree(installedFolder), newTree);
    } else {
      ++sawNew;
    }
  }
  // Both outcomes happened, so the kills really fell inside the updates.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}
