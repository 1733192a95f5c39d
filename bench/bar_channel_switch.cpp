// SPDX-License-Identifier: Apache-2.0
// A channel switch on the bar, against the length of the ticker text: two
// channels, each with ten buttons and a ticker text of 50 (the reference),
// 2,000, 20,000 or 200,000 lines; every iteration switches to the other
// channel through its menu entry (settings, buttons, sponsor pictures, ticker
// and streaming ad reloaded) and paints the bar's first frame after it. Runs
// the real TFmMain on Qt's offscreen platform.
//
// Budgets (the run fails, naming the case, when one is missed): the switch
// blocks the window for at most 20 ms at the median, and the resident memory
// after the switches is at most 15 MB above the 50-line reference's. The
// switch is counted in the processor time of the bar's thread (what it
// blocks the window for on a quiet machine); the wall time, which a busy
// machine stretches, is reported beside it. Each case reports the min,
// median and max of its switches and its memory.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/QtPlatform.h"
#include "player/bar/TFmMain.h"
#include "ticker/TQxScroller.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSwitchBudgetMs = 20;
constexpr double kMemoryBudgetMb = 15;
double referenceRssMb = 0;  // after the 50-line case
std::vector<std::string> missed;

double threadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

struct Presentation {
  explicit Presentation(int tickerLines) {
    std::string pattern = (fs::temp_directory_path() / "tavo-bench-bar-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    folder = root + "/Harbour Town/";
    fs::create_directories(folder);
    std::ofstream(folder + "Project.ini") << "[Project Info]\r\nPresentation Name=Harbour Town\r\n";
    for (const char* name : {"Channel A", "Channel B"}) {
      const std::string provider = folder + name + "/";
      fs::create_directories(provider);
      std::ofstream ini(provider + "!Tavo.ini");
      ini << "[Sponsor Options]\r\nCaption Text=" << name << "\r\nStreaming Ad Text=Adstream.txt\r\n"
          << "Sponsor Box Image=missing.png\r\n[Buttons]\r\n";
      for (int n = 1; n <= 10; ++n)
        ini << "Button" << n << "=Button number " << n << "\r\nAction" << n << "=Subscriber Channel A\r\n";
      std::ofstream ticker(provider + "Ticker.txt");
      for (int line = 0; line < tickerLines; ++line)
        ticker << "Ticker line " << line << " of the channel, with some words to measure|http://www.example.com/"
               << line << "\r\n";
      std::ofstream ad(provider + "Adstream.txt");
      for (int line = 0; line < 20; ++line) ad << "Advertisement " << line << "|\r\n";
    }
  }
  ~Presentation() { fs::remove_all(root); }
  std::string root, folder;
};

void BM_ChannelSwitch(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Presentation presentation(lines);
  tavo::platform::QtPlatform qt("TavoPlayer", "TavoPlayerBench");
  tavo::player::TFmMain bar(qt.platform(), {QString::fromStdString("Path=" + presentation.folder)});
  if (!bar.FormCreate()) {
    state.SkipWithError("the bar did not start");
    return;
  }
  bar.show();
  QApplication::processEvents();
  std::vector<double> ms, wallMs;
  int next = 1;
  for (auto _ : state) {
    const double c0 = threadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    bar.ChannelEntries()[static_cast<std::size_t>(next)]->trigger();
    bar.Ticker->repaint();  // the first frame of the new ticker
    wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ms.push_back(threadCpuMs() - c0);
    if (bar.channels().CurrentSubscriber() != next) state.SkipWithError("the switch failed");
    next = 1 - next;
  }
  // A few seconds of the new ticker moving: memory and CPU as a viewer has them.
  for (int tick = 0; tick < 300; ++tick) bar.Ticker->scrollTimerTick();
  // Google Benchmark first runs a case once to size it: only the sized run counts.
  if (state.iterations() < 5) return;
  std::sort(ms.begin(), ms.end());
  std::sort(wallMs.begin(), wallMs.end());
  const double median = ms[ms.size() / 2];
  const double rss = residentMb();
  if (lines <= 50) referenceRssMb = rss;
  state.counters["switch_min_ms"] = ms.front();
  state.counters["switch_median_ms"] = median;
  state.counters["switch_max_ms"] = ms.back();
  state.counters["wall_median_ms"] = wallMs[wallMs.size() / 2];
  state.counters["rss_MB"] = rss;
  state.counters["rss_over_reference_MB"] = rss - referenceRssMb;
  const std::string name = std::to_string(lines) + " lines";
  if (median > kSwitchBudgetMs)
    missed.push_back(name + ": switch " + std::to_string(median) + " ms > " + std::to_string(kSwitchBudgetMs));
  if (referenceRssMb > 0 && rss - referenceRssMb > kMemoryBudgetMb)
    missed.push_back(name + ": " + std::to_string(rss - referenceRssMb) + " MB over the reference > " +
                     std::to_string(kMemoryBudgetMb));
}
BENCHMARK(BM_ChannelSwitch)->Arg(50)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string settings = (fs::temp_directory_path() / "tavo-bench-bar-settings").string();
  ::setenv("TAVO_SETTINGS_DIR", settings.c_str(), 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(settings);
  for (const std::string& m : missed) std::fprintf(stderr, "bar_channel_switch: over budget: %s\n", m.c_str());
  return missed.empty() ? 0 : 1;
}
