// SPDX-License-Identifier: Apache-2.0
// Installed players check a feed on a real web server (nginx on 127.0.0.1):
// first update, nothing new, a changed ticker, channels added and removed, and
// every fault a host or the road to it can produce.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/support/ScopedEnv.h"
#include "tests/update/FeedFixture.h"
#include "tests/update/LocalWebServer.h"
#include "update/UpdateCheck.h"

using namespace tavo::update;
using tavo::test::Author;
using tavo::test::LocalWebServer;
using tavo::test::ScopedEnv;
using tavo::test::TempFolder;
using tavo::test::tree;
namespace fs = std::filesystem;

namespace {

HttpOptions quick() {
  HttpOptions o;
  o.connectTimeoutSeconds = 2;
  o.stallSeconds = 2;
  return o;
}

// A web server, an author publishing to it, and a player with a copy of the
// presentation as it was first published.
struct Road {
  ScopedEnv noProxy{"http_proxy", std::nullopt};
  ScopedEnv noProxyUpper{"HTTP_PROXY", std::nullopt};
  TempFolder site;
  LocalWebServer server;
  Author author;
  TempFolder player;
  std::string installed;
  FeedMemo memo;

  explicit Road(std::string extra = {})
      : server(site / "", std::move(extra)),
        author(site / "www/demo/", "http://127.0.0.1:" + std::to_string(server.port()) + "/demo/") {
    author.publish();
    fs::copy(author.presentation, player / "Demo", fs::copy_options::recursive);
    installed = player / "Demo";
  }
  CheckResult check(CheckOptions options = {}) {
    if (!options.freeBytes) options.freeBytes = 1ull << 40;
    HttpClient http(quick());
    CheckResult r = checkForUpdate(installed, memo, http, options);
    memo = r.memo;
    if (server.running()) requestsMade += http.requests();
    return r;
  }
  // The requests the server logged since the last call.
  std::vector<std::string> newRequests() {
    auto all = server.requestsOnceLogged(requestsMade);
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
    seen = all.size();
    return out;
  }
  std::size_t requestsMade = 0, seen = 0;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(UpdateClient, NothingNewCostsOneConditionalRequestAndAChangedTickerOnlyItsFile) {
  Road road;
  // The first check knows no ETag yet: one full answer, nothing to change.
  CheckResult first = road.check();
  EXPECT_EQ(first.outcome, CheckOutcome::UpToDate) << first.status;
  ASSERT_FALSE(road.memo.etag.empty());

  road.newRequests();
  CheckResult again = road.check();
  EXPECT_EQ(again.outcome, CheckOutcome::UpToDate) << again.status;
  auto log = road.newRequests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(contains(log[0], "GET /demo/manifest.txt 304")) << log[0];

  road.author.area.write("Projects/Demo/News/Ticker.txt", "Fresh news|http://n\r\n");
  auto published = road.author.publish();
  CheckResult updated = road.check();
  ASSERT_EQ(updated.outcome, CheckOutcome::Updated) << updated.status;
  EXPECT_EQ(tavo::test::readFile(road.installed + "/News/Ticker.txt"), "Fresh news|http://n\r\n");
  EXPECT_EQ(updated.changedChannels, std::vector<std::string>{"News"});
  EXPECT_EQ(updated.sequence, published.next.sequence);
  log = road.newRequests();
  ASSERT_EQ(log.size(), 2u);  // the list and the one file
  EXPECT_TRUE(contains(log[0], "GET /demo/manifest.txt 200"));
  EXPECT_TRUE(contains(log[1], "GET /demo/objects/" + toHex(sha256("Fresh news|http://n\r\n")) + " 200"));
  EXPECT_EQ(tree(road.installed), tree(road.author.presentation));
}

TEST(UpdateClient, AChannelAddedAndOneRemoved) {
  Road road;
  road.author.area.write("Projects/Demo/Weather/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=Weather\r\n");
  road.author.area.write("Projects/Demo/Weather/Ticker.txt", "Sunny\r\n");
  fs::remove_all(road.author.presentation + "News");
  road.author.publish();
  CheckResult r = road.check();
  ASSERT_EQ(r.outcome, CheckOutcome::Updated) << r.status;
  EXPECT_FALSE(fs::exists(road.installed + "/News"));
  EXPECT_EQ(tavo::test::readFile(road.installed + "/Weather/Ticker.txt"), "Sunny\r\n");
  EXPECT_EQ(r.changedChannels, (std::vector<std::string>{"Weather", "News"}));
  EXPECT_TRUE(contains(r.status, "2 added, 0 changed, 3 removed")) << r.status;
}

TEST(UpdateClient, RefusedListsChangeNothingAndSayWhy) {
  Road road;
  const auto original = tree(road.installed);
  const std::string manifest = road.server.www() + "demo/manifest.txt";
  const std::string firstList = tavo::test::readFile(manifest);

  // Signed by someone else's key.
  {
    PublicKey pub{};
    SecretKey other{};
    makeKeyPair(pub, other);
    Manifest forged = readManifest(firstList, publicKeyOf(road.author.key)).manifest;
    forged.sequence += 100;
    tavo::writeFileAtomic(manifest, writeManifest(forged, other));
    CheckResult r = road.check();
    EXPECT_EQ(r.outcome, CheckOutcome::Refused);
    EXPECT_TRUE(contains(r.status, "signature")) << r.status;
    EXPECT_EQ(tree(road.installed), original);
  }
  // An old list replayed after the player moved on.
  road.author.area.write("Projects/Demo/News/Ticker.txt", "Second\r\n");
  road.author.publish();
  ASSERT_EQ(road.check().outcome, CheckOutcome::Updated);
  const auto second = tree(road.installed);
  tavo::writeFileAtomic(manifest, firstList);
  road.memo = {};
  CheckResult replay = road.check();
  EXPECT_EQ(replay.outcome, CheckOutcome::Refused);
  EXPECT_TRUE(contains(replay.status, "not newer")) << replay.status;
  EXPECT_EQ(tree(road.installed), second);

  // Over the viewer's limit, and more than the disk holds.
  road.author.area.write("Projects/Demo/News/big.bin", std::string(3 << 20, 'b'));
  road.author.publish();
  CheckOptions limited;
  limited.viewerLimitBytes = 1 << 20;
  CheckResult over = road.check(limited);
  EXPECT_EQ(over.outcome, CheckOutcome::Refused);
  EXPECT_TRUE(contains(over.status, "download limit")) << over.status;
  road.memo = {};
  CheckOptions full;
  full.freeBytes = 1 << 20;
  CheckResult noSpace = road.check(full);
  EXPECT_EQ(noSpace.outcome, CheckOutcome::Refused);
  EXPECT_TRUE(contains(noSpace.status, "free")) << noSpace.status;
  EXPECT_EQ(tree(road.installed), second);
}

TEST(UpdateClient, BrokenTruncatedCorruptedAndMissingFilesChangeNothing) {
  Road road;
  const auto original = tree(road.installed);
  road.author.area.write("Projects/Demo/News/Ticker.txt", "Changed\r\n");
  auto plan = road.author.publish();
  ASSERT_EQ(plan.diff.fetch.size(), 1u);
  const std::string object = road.server.www() + "demo/objects/" + toHex(plan.diff.fetch[0].hash);
  const std::string good = tavo::test::readFile(object);

  struct Case {
    const char* name;
    std::string bytes;  // empty: the file is missing (404)
    const char* says;
  } cases[] = {
      {"truncated", good.substr(0, 3), "ended early"},
      {"corrupted", std::string(good.size(), 'X'), "does not match its hash"},
      {"missing", "", "404"},
  };
  for (const auto& c : cases) {
    fs::remove_all(road.installed + "/../.Demo.update-files");
    if (c.bytes.empty())
      fs::remove(object);
    else
      tavo::writeFileAtomic(object, c.bytes);
    road.memo = {};
    CheckResult r = road.check();
    EXPECT_EQ(r.outcome, CheckOutcome::Failed) << c.name;
    EXPECT_TRUE(contains(r.status, c.says)) << c.name << ": " << r.status;
    EXPECT_EQ(tree(road.installed), original) << c.name;
  }
  tavo::writeFileAtomic(object, good);
  fs::remove_all(road.installed + "/../.Demo.update-files");
  road.memo = {};
  CheckResult healed = road.check();
  EXPECT_EQ(healed.outcome, CheckOutcome::Updated) << healed.status;
}

TEST(UpdateClient, AServerStoppedMidFileLeavesTheOldContentAndTheNextCheckResumes) {
  // The host sends objects at 256 KB/s, so a 512 KB file takes long enough
  // to be cut off in the middle.
  Road road("    location /demo/objects/ { limit_rate 262144; }\n");
  const auto original = tree(road.installed);
  std::string big(1 << 19, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  road.author.area.write("Projects/Demo/News/clip.bin", big);
  auto plan = road.author.publish();
  const std::string part = road.player / (".Demo.update-files/" + toHex(sha256(big)) + ".part");

  std::atomic<bool> done{false};
  CheckResult cut;
  std::thread checker([&] {
    cut = road.check();
    done = true;
  });
  // Stop the host once part of the file has arrived.
  while (!done) {
    std::error_code ec;
    if (fs::exists(part, ec) && fs::file_size(part, ec) > 100000) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  road.server.stop();
  checker.join();
  EXPECT_EQ(cut.outcome, CheckOutcome::Failed) << cut.status;
  EXPECT_EQ(tree(road.installed), original);
  std::error_code ec;
  const auto kept = fs::file_size(part, ec);
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, big.size());

  // With the host down: a clear failure, nothing changed.
  CheckResult down = road.check();
  EXPECT_EQ(down.outcome, CheckOutcome::Failed);
  EXPECT_TRUE(contains(down.status, "could not be reached")) << down.status;

  ASSERT_TRUE(road.server.start());
  road.newRequests();
  CheckResult resumed = road.check();
  ASSERT_EQ(resumed.outcome, CheckOutcome::Updated) << resumed.status;
  EXPECT_EQ(tavo::test::readFile(road.installed + "/News/clip.bin"), big);
  bool sawPartial = false;
  for (const auto& line : road.newRequests()) sawPartial |= contains(line, " 206 ");
  EXPECT_TRUE(sawPartial) << "the file was sent again from its start";
}

TEST(UpdateClient, ErrorAnswersAndAHostThatNeverAnswersFailCleanly) {
  Road road("    location /broken/ { return 500; }\n");
  const auto original = tree(road.installed);
  auto retarget = [&](const std::string& address) {
    FeedSettings s = readFeedSettings(road.installed + "/Project.ini");
    s.feedAddress = address;
    writeFeedSettings(road.installed + "/Project.ini", s);
  };
  retarget(road.server.url("broken/"));
  CheckResult r500 = road.check();
  EXPECT_EQ(r500.outcome, CheckOutcome::Failed);
  EXPECT_TRUE(contains(r500.status, "500")) << r500.status;
  retarget(road.server.url("nothing-here/"));
  CheckResult r404 = road.check();
  EXPECT_EQ(r404.outcome, CheckOutcome::Failed);
  EXPECT_TRUE(contains(r404.status, "404")) << r404.status;

  // A host that takes the connection and then says nothing.
  int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(silent, 8), 0);
  socklen_t len = sizeof a;
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
  retarget("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/feed/");
  auto started = std::chrono::steady_clock::now();
  CheckResult hung = road.check();
  auto took = std::chrono::steady_clock::now() - started;
  ::close(silent);
  EXPECT_EQ(hung.outcome, CheckOutcome::Failed);
  EXPECT_LT(took, std::chrono::seconds(10));

  // A proxy named by the environment is used (here one that is not there).
  retarget(road.author.feedAddress);
  {
    ScopedEnv proxy("http_proxy", "http://127.0.0.1:" + std::to_string(tavo::test::freeLocalPort()));
    ScopedEnv none("no_proxy", std::nullopt);
    CheckResult viaProxy = road.check();
    EXPECT_EQ(viaProxy.outcome, CheckOutcome::Failed) << viaProxy.status;
  }
  // Project.ini was retargeted by the test itself; everything else is as it was.
  auto now = tree(road.installed);
  now.erase("Project.ini");
  auto before = original;
  before.erase("Project.ini");
  EXPECT_EQ(now, before);
}

namespace {

// A certificate authority of the test's own and a host certificate it signs,
// for the name `name` ("IP:127.0.0.1" or "DNS:other.example"), made with the
// openssl command into `folder` as ca.crt, server.crt and server.key.
void makeCertificates(const std::string& folder, const std::string& name) {
  const std::string cmd =
      "cd '" + folder + "' && "
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Tavo Test Authority' -keyout ca.key -out ca.crt"
      " && openssl req -newkey rsa:2048 -nodes -subj '/CN=feed host' -keyout server.key -out server.csr"
      " && printf 'subjectAltName=" + name + "\\n' > san.ext"
      " && openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext"
      " -out server.crt) >/dev/null 2>&1";
  ASSERT_EQ(std::system(("(" + cmd).c_str()), 0) << "openssl could not make the test's certificates";
}

}  // namespace

TEST(UpdateClient, AnHttpsFeedIsTrustedThroughItsAuthorityAndAWrongCertificateIsRefused) {
  TempFolder site;
  makeCertificates(site.path(), "IP:127.0.0.1");
  ScopedEnv noProxy{"https_proxy", std::nullopt}, noProxyUpper{"HTTPS_PROXY", std::nullopt};
  LocalWebServer server(site / "", {}, true);
  ASSERT_TRUE(server.running());
  Author author(site / "www/demo/", server.url("demo/"));
  author.publish();
  TempFolder player;
  fs::copy(author.presentation, player / "Demo", fs::copy_options::recursive);
  const std::string installed = player / "Demo";
  author.area.write("Projects/Demo/News/Ticker.txt", "Sent over https|\r\n");
  author.publish();
  const auto original = tree(installed);

  auto check = [&](const std::string& caFile) {
    HttpOptions options = quick();
    options.caFile = caFile;
    HttpClient http(options);
    CheckOptions room;
    room.freeBytes = 1ull << 40;
    return checkForUpdate(installed, {}, http, room);
  };
  // Not trusted by the system's store: refused before a byte of the feed is read.
  CheckResult unknown = check("");
  EXPECT_EQ(unknown.outcome, CheckOutcome::Failed);
  EXPECT_TRUE(contains(unknown.status, "could not prove who it is")) << unknown.status;
  EXPECT_EQ(tree(installed), original);
  EXPECT_TRUE(server.requests().empty()) << "the host was asked although it was not trusted";

  // A certificate of the trusted authority, but for another name.
  server.stop();
  makeCertificates(site.path(), "DNS:other.example");
  const std::string otherAuthority = site / "ca-other.crt";
  fs::copy_file(site / "ca.crt", otherAuthority);
  ASSERT_TRUE(server.start());
  CheckResult mismatch = check(otherAuthority);
  EXPECT_EQ(mismatch.outcome, CheckOutcome::Failed);
  EXPECT_TRUE(contains(mismatch.status, "could not prove who it is")) << mismatch.status;
  EXPECT_EQ(tree(installed), original);

  // The right name, signed by the authority the client trusts: the update comes over https.
  server.stop();
  makeCertificates(site.path(), "IP:127.0.0.1");
  ASSERT_TRUE(server.start());
  CheckResult secure = check(site / "ca.crt");
  ASSERT_EQ(secure.outcome, CheckOutcome::Updated) << secure.status;
  EXPECT_EQ(tavo::test::readFile(installed + "/News/Ticker.txt"), "Sent over https|\r\n");
  // A certificate signed by another authority than the one trusted is refused too.
  author.area.write("Projects/Demo/News/Ticker.txt", "Never fetched|\r\n");
  author.publish();
  const auto updated = tree(installed);
  CheckResult stranger = check(otherAuthority);
  EXPECT_EQ(stranger.outcome, CheckOutcome::Failed);
  EXPECT_TRUE(contains(stranger.status, "could not prove who it is")) << stranger.status;
  EXPECT_EQ(tree(installed), updated);
}

TEST(UpdateClient, AKillAtAnyMomentOfACheckLeavesOneEditionWholeAndTheNextCheckFinishesIt) {
  // 100 updates fetched from the web server and applied by a process of their
  // own, each killed (SIGKILL) at a random moment between its start and a
  // little after the time a whole check takes: while it asks for the list,
  // downloads, builds the new folder or swaps. Each time the presentation is
  // the old edition or the new one, exactly, and a check afterwards (as the
  // player makes after a restart) brings it to the new one.
  Road road;
  for (int i = 0; i < 40; ++i)
    road.author.area.write("Projects/Demo/News/file" + std::to_string(i) + ".txt", std::string(30000, 'a' + i % 26));
  road.author.publish();
  ASSERT_EQ(road.check().outcome, CheckOutcome::Updated);
  std::mt19937 random(2468);
  auto checkInChild = [&] {
    pid_t child = ::fork();
    if (child == 0) {
      HttpClient http(quick());
      CheckOptions options;
      options.freeBytes = 1ull << 40;
      CheckResult r = checkForUpdate(road.installed, {}, http, options);
      ::_exit(r.outcome == CheckOutcome::Updated ? 0 : 1);
    }
    return child;
  };
  // How long one uncut check of such an update takes here.
  auto publishRound = [&](int round) {
    for (int i = 0; i < 40; i += 4)
      road.author.area.write("Projects/Demo/News/file" + std::to_string(i) + ".txt",
                             std::to_string(round) + std::string(30000, 'x'));
    road.author.publish();
  };
  publishRound(-1);
  const auto timed = std::chrono::steady_clock::now();
  pid_t whole = checkInChild();
  ASSERT_GT(whole, 0);
  int status = 0;
  ::waitpid(whole, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - timed);

  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 100; ++round) {
    const auto oldTree = tree(road.installed);
    publishRound(round);
    const auto newTree = tree(road.author.presentation);
    pid_t child = checkInChild();
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (span.count() * 6 / 5 + 1)));
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);

    recoverInterrupted(road.installed);
    const auto now = tree(road.installed);
    const bool isOld = now == oldTree, isNew = now == newTree;
    ASSERT_TRUE(isOld || isNew) << "round " << round << ": a mix of old and new files";
    (isOld ? sawOld : sawNew)++;
    if (isOld) {
      CheckResult finished = road.check();
      ASSERT_EQ(finished.outcome, CheckOutcome::Updated) << "round " << round << ": " << finished.status;
      ASSERT_EQ(tree(road.installed), newTree) << round;
    }
  }
  // Both outcomes happened, so the kills really fell inside the checks.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}
