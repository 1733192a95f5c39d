// SPDX-License-Identifier: Apache-2.0
// Step 11's measures of a presentation: the disk space of one with 20,000
// files, and the presentation check of the demo and of one with 100 channels
// and 10,000 links. Files are made once per run in a temporary folder; the
// timed runs are warm (the folder's entries are in the system's cache).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "creator/logic/BroadcastRules.h"
#include "creator/logic/PresentationCheck.h"
#include "format/ProjectFile.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    path = (fs::temp_directory_path() / ("tavo-bench-check-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

void write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void BM_DiskSpace20000Files(benchmark::State& state) {
  Folder folder;
  // 20 channels, each with 10 sets of 100 pictures (and a few bytes each).
  for (int c = 0; c < 20; ++c)
    for (int s = 0; s < 10; ++s)
      for (int p = 0; p < 100; ++p)
        write(folder.path + "Channel" + std::to_string(c) + "/Set" + std::to_string(s) + "/p" + std::to_string(p) +
                  ".jpg",
              std::string(static_cast<std::size_t>(p + 1), 'x'));
  benchmark::DoNotOptimize(tavo::creator::folderDiskSpaceText(folder.path));  // warm
  for (auto _ : state) benchmark::DoNotOptimize(tavo::creator::folderDiskSpaceText(folder.path));
}
BENCHMARK(BM_DiskSpace20000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo presentation made by the build, found beside the benchmark.
std::string demoFolder() {
  if (const char* given = std::getenv("TAVO_DEMO_PRESENTATION")) return given;
  const fs::path self = fs::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "examples/DemoArea/Projects/Harbour Town").string() + "/";
}

void BM_CheckDemo(benchmark::State& state) {
  const std::string demo = demoFolder();
  const auto providers = tavo::project::readContentProviderList(demo);
  if (providers.empty()) {
    state.SkipWithError(("no demo presentation at " + demo).c_str());
    return;
  }
  std::vector<tavo::creator::CheckFinding> found;
  for (auto _ : state) {
    found = tavo::creator::checkPresentation(demo, providers);
    benchmark::DoNotOptimize(found);
  }
  state.counters["channels"] = static_cast<double>(providers.size());
  state.counters["findings"] = static_cast<double>(found.size());
  // TAVO_BENCH_LIST=1 prints what the check found in the demo.
  if (std::getenv("TAVO_BENCH_LIST"))
    for (const auto& f : found)
      std::fprintf(stderr, "%s | %s | %s | %s | %s\n", f.channel.c_str(), tavo::creator::stepText(f.step).c_str(),
                   f.where.c_str(), f.name.c_str(), tavo::creator::problemText(f).c_str());
}
BENCHMARK(BM_CheckDemo)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 channels of 100 links each: 10 buttons, 40 ticker lines, 30 playlist
// items and a slideshow of 20 pictures with a link each. About one link in
// ten names something missing.
void BM_Check100Channels10000Links(benchmark::State& state) {
  Folder folder;
  std::vector<std::string> providers;
  for (int c = 0; c < 100; ++c) {
    const std::string name = "Channel " + std::to_string(c);
    const std::string dir = folder.path + name + "/";
    providers.push_back(name);
    std::string ini = "[Sponsor Options]\r\nSponsor Logo Image=logo.bmp\r\n[Buttons]\r\n";
    for (int b = 1; b <= 10; ++b)
      ini += "Button" + std::to_string(b) + "=B" + std::to_string(b) + "\r\nAction" + std::to_string(b) + "=" +
             (b % 3 == 0 ? "Subscriber Channel " + std::to_string((c + 1) % 100)
                         : "page" + std::to_string(b) + ".htm") +
             "\r\n";
    write(dir + "!Tavo.ini", ini);
    write(dir + "logo.bmp", std::string(54, '\0'));
    for (int p = 1; p <= 9; ++p) write(dir + "page" + std::to_string(p) + ".htm", "<p>");
    std::string ticker;
    for (int l = 0; l < 40; ++l)
      ticker += "Line " + std::to_string(l) + "|" +
                (l % 4 == 0 ? "http://www.example.com/" + std::to_string(l) : "page" + std::to_string(l % 11) + ".htm") +
                "\r\n";
    write(dir + "Ticker.txt", ticker);
    std::string playlist = "[Playlist]\r\n";
    for (int i = 1; i <= 30; ++i)
      playlist += std::to_string(i) + "=" + (i % 5 == 0 ? "Slideshow Pics" : "page" + std::to_string(i % 12) + ".htm") +
                  "|00:05\r\n";
    write(dir + "Playlist.ini", playlist);
    std::string set = "[Images]\r\n";
    std::string sync;
    for (int i = 1; i <= 20; ++i) {
      set += "Image" + std::to_string(i) + "=p" + std::to_string(i) + ".jpg|Caption\r\n";
      sync += "Text|page" + std::to_string(i % 10) + ".htm\r\n";
      write(dir + "Pics/p" + std::to_string(i) + ".jpg", "j");
    }
    write(dir + "Pics/Slideshow.ini", "[Slideshow Options]\r\nFilename=SyncEzy.txt\r\n" + set);
    write(dir + "Pics/SyncEzy.txt", sync);
  }
  std::size_t findings = 0;
  for (auto _ : state) {
    const auto found = tavo::creator::checkPresentation(folder.path, providers);
    findings = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_Check100Channels10000Links)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
