// SPDX-License-Identifier: Apache-2.0
// The fleet simulation of content updates, run by bench/update-fleet.sh:
// N installed players (the real client code) check one feed on a local nginx,
// first with nothing new, then after the author changed one ticker file.
// Prints requests and bytes per check and the server's CPU time for the
// fleet; then times applying an update of 100 changed files of a large
// presentation and its lowest free disk space.
#include <sys/statvfs.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/TempFolder.h"
#include "tests/update/LocalWebServer.h"
#include "update/FeedApply.h"
#include "update/FeedPublish.h"
#include "update/UpdateCheck.h"

using namespace tavo::update;
namespace fs = std::filesystem;

namespace {

// Reads the process's stat line under /proc. The command name in field 2 sits in parentheses and
// may itself hold spaces or ')', so parsing starts after the last ')'; skipping ") " lands on
// field 3. Fields 14 and 15 are user and system time in clock ticks, which are summed and divided
// by the ticks per second.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto close = text.rfind(')');
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Totals for one pass over the fleet. The traffic counters are summed from each player's own
// client; any outcome other than Updated or UpToDate lands in other.
struct Phase {
  std::uint64_t requests = 0, received = 0, sent = 0;
  int updated = 0, upToDate = 0, other = 0;
  double seconds = 0, serverCpu = 0;
};

// Each picture file is fileBytes of one letter, with its first 16 bytes replaced by the number c *
// 1000 + i. For example, c = 2, i = 5 gives "2005" followed by 'h' bytes, which is 12 bytes
// shorter than fileBytes. This keeps each file's content distinct while i stays below 1000.
void writePresentation(const std::string& folder, int channels, int filesPerChannel, std::size_t fileBytes) {
  std::ofstream(folder + "Project.ini") << "[Project Info]\r\nPresentation Name=Fleet\r\n";
  for (int c = 0; c < channels; ++c) {
    std::string ch = folder + "Channel" + std::to_string(c) + "/";
    fs::create_directories(ch);
    std::ofstream(ch + "!Tavo.ini") << "[Sponsor Options]\r\nCaption Text=Channel " << c << "\r\n";
    std::ofstream(ch + "Ticker.txt") << "Line of channel " << c << "|http://example.org/\r\n";
    for (int i = 0; i < filesPerChannel; ++i) {
      std::string bytes(fileBytes, static_cast<char>('a' + (c + i) % 26));
      bytes.replace(0, 16, std::to_string(c * 1000 + i));
      std::ofstream(ch + "picture" + std::to_string(i) + ".jpg", std::ios::binary) << bytes;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The fleet size comes from the first argument and defaults to 1000 players.
  const int players = argc > 1 ? std::atoi(argv[1]) : 1000;
  tavo::test::TempFolder site, area, fleet;
  tavo::test::LocalWebServer server(site / "");
  const std::string address = server.url("feed/");
  const std::string presentation = area.mkdir("Projects/Fleet");
  // 5 channels of 10 files of 20,000 bytes each, less 12 to 15 bytes per file for the shorter
  // number prefix.
  writePresentation(presentation, 5, 10, 20000);  // 5 channels, about 1 MB
  std::string error;
  SecretKey key = *loadOrMakeKey(area / "", "Fleet", &error);
  FeedSettings settings;
  settings.feedAddress = address;
  auto plan = planFeedPublish(presentation, server.www() + "feed", key, settings, 1'800'000'000, &error);
  writeFeed(presentation, server.www() + "feed", *plan, &error);
  std::printf("feed: %zu files, %s, list %zu bytes\n", plan->next.files.size(),
              byteText(plan->next.totalBytes()).c_str(), plan->manifestText.size());

  // Every player starts from the published presentation (hard-linked copies:
  // an update replaces folders, never writes into files).
  std::vector<std::string> folders;
  // Each player keeps one memo. Every check's result memo replaces it, so the next phase's check
  // starts from what the last one saw.
  std::vector<FeedMemo> memos(players);
  for (int i = 0; i < players; ++i) {
    std::string f = fleet / ("p" + std::to_string(i) + "/Fleet");
    fs::create_directories(fs::path(f).parent_path());
    // Hard links give every player the same files without copying the bytes.
    fs::copy(presentation, f, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    folders.push_back(f);
  }
  HttpOptions options;
  auto runPhase = [&](const char* name) {
    Phase p;
    // The server's CPU is read before and after the loop, so only this phase's share is reported.
    const double cpu0 = cpuSeconds(server.pid());
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < players; ++i) {
      // A fresh client per check means its request and byte counters start at zero for that player
      // alone.
      HttpClient http(options);  // each player its own connection
      CheckOptions co;
      // 1 << 40 bytes (1 TiB) of reported free space, so the free-space rule never holds a check
      // back.
      co.freeBytes = 1ull << 40;
      CheckResult r = checkForUpdate(folders[i], memos[i], http, co);
      memos[i] = r.memo;
      p.requests += http.requests();
      p.received += http.bytesReceived();
      p.sent += http.bytesSent();
      if (r.outcome == CheckOutcome::Updated) ++p.updated;
      else if (r.outcome == CheckOutcome::UpToDate) ++p.upToDate;
      else ++p.other;
    }
    p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    p.serverCpu = cpuSeconds(server.pid()) - cpu0;
    std::printf("%-34s %d checks: %.2f requests, %.0f bytes received, %.0f bytes sent per check; "
                "%d updated, %d up to date, %d failed; %.2f s in all, server CPU %.3f s\n",
                name, players, double(p.requests) / players, double(p.received) / players, double(p.sent) / players,
                p.updated, p.upToDate, p.other, p.seconds, p.serverCpu);
    return p;
  };
  // The order matters. The first run acts on the fresh install, the second finds nothing new, and
  // the third follows the edit and re-publish.
  runPhase("first check after install:");
  runPhase("nothing new:");
  // The edited ticker file is written into the source presentation, then planned and written into
  // the feed again with a larger value.
  std::ofstream(presentation + "Channel2/Ticker.txt") << "A new line for the whole fleet|http://example.org/\r\n";
  plan = planFeedPublish(presentation, server.www() + "feed", key, settings, 1'800'000'100, &error);
  writeFeed(presentation, server.www() + "feed", *plan, &error);
  runPhase("one ticker file changed:");
  runPhase("nothing new again:");

  // Applying 100 changed files of a 300 MB presentation (300 files of 1 MB).
  tavo::test::TempFolder big;
  const std::string installed = big.mkdir("Big");
  // 10 channels of 30 files of 1,048,576 bytes, about 300 MB.
  writePresentation(installed, 10, 30, 1 << 20);
  auto before = manifestOfFolder(installed, &error);
  before->sequence = 1;
  Manifest after = *before;
  after.sequence = 2;
  UpdateFolders uf = updateFoldersFor(installed);
  fs::create_directories(uf.downloads);
  // 3k is at most 297 for k < 100, so as long as the manifest lists at least 298 files, the 100
  // picks are all different entries.
  for (int k = 0; k < 100; ++k) {
    FeedFile& f = after.files[static_cast<std::size_t>(k * 3 % after.files.size())];
    std::string bytes(1 << 20, static_cast<char>('A' + k % 26));
    bytes.replace(0, 16, "changed " + std::to_string(k));
    // The manifest entry takes the new bytes' hash and size. The bytes are stored under that hash
    // in the download folder, so applyUpdate finds them already downloaded.
    f.hash = sha256(bytes);
    f.size = bytes.size();
    std::ofstream(downloadPath(uf, f.hash), std::ios::binary) << bytes;
  }
  // A new key pair signs the manifest text given to applyUpdate.
  SecretKey k2{};
  PublicKey p2{};
  makeKeyPair(p2, k2);
  std::string text = writeManifest(after, k2);
  struct statvfs s0 {};
  statvfs(installed.c_str(), &s0);
  // Free space available to an unprivileged user is f_bavail blocks of f_frsize bytes.
  const std::uint64_t free0 = std::uint64_t(s0.f_bavail) * s0.f_frsize;
  std::atomic<bool> done{false};
  std::uint64_t lowest = free0;
  // Samples the free space about once a millisecond until done is set, keeping the lowest value
  // seen.
  std::thread sampler([&] {
    while (!done) {
      struct statvfs s {};
      statvfs(installed.c_str(), &s);
      lowest = std::min<std::uint64_t>(lowest, std::uint64_t(s.f_bavail) * s.f_frsize);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  auto t0 = std::chrono::steady_clock::now();
  ApplyResult r = applyUpdate(installed, &*before, after, text);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The sampler is stopped and joined before lowest is read.
  done = true;
  sampler.join();
  // The drop is clamped to zero when free space ended up above its starting value.
  std::printf("apply 100 changed files of a %s presentation: %s in %.2f s; the disk's free space fell at most %s "
              "below where it was with the 100 MB of downloads already there\n",
              byteText(before->totalBytes()).c_str(), r.ok ? "done" : r.error.c_str(), seconds,
              byteText(free0 > lowest ? free0 - lowest : 0).c_str());
  return r.ok ? 0 : 1;
}
