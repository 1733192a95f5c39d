// SPDX-License-Identifier: Apache-2.0
// Profile files: a full "!Tavo.ini" read whole costs one parse (compare
// BM_ParseOnly), one key from a large file and a whole section in file order
// are linear in the file. The sized ones run five times each (min, median,
// max), so that the ratio from 10,000 to 100,000 entries shows growth.
#include <benchmark/benchmark.h>

#include "bench/format_fixture.h"
#include "bench/growth_budget.h"
#include "format/ProfileFile.h"
#include "format/ProviderSettings.h"

namespace {

using namespace tavo;

// Builds a provider folder whose "!Tavo.ini" has entries in every section shown here, with 10
// buttons and 10 search links, so the counts checked in BM_ReadFullProviderSettings can tell a
// whole read from a partial one.
std::string fullProviderFolder() {
  std::string t =
      "[Sponsor Options]\r\nSponsor Logo Image=logo.bmp\r\nSponsor Logo Link=http://www.example.com\r\n"
      "Sponsor Box Image=box.bmp\r\nSponsor Box Link=box.htm\r\nCaption Text=Welcome to the show\r\n"
      "Caption Link=http://www.example.com/caption\r\nStreaming Ad Interval=00:20\r\nStreaming Ad Text=Adstream.txt\r\n"
      "Sound Player Graphic=sound.jpg\r\nSound Player Graphic Link Name=Listen\r\nSound Player Graphic Link=x.htm\r\n"
      "[Viewing Options]\r\nTicker Data Speed=7\r\nTicker Position=Top\r\nTicker Text Bold=On\r\n"
      "Ticker Text Size=Large\r\nButton Bar Location=Top\r\nButton Bar Text Bold=Off\r\n"
      "[Browser Options]\r\nBrowser=Default\r\nTicker Location=\r\n[Buttons]\r\n";
  // Each pass adds one Button/Action pair; i from 1 to 10 gives the 10 entries that
  // settings.buttons must hold.
  for (int i = 1; i <= 10; ++i)
    t += "Button" + std::to_string(i) + "=Button " + std::to_string(i) + "\r\nAction" + std::to_string(i) +
         "=Subscriber Channel " + std::to_string(i) + "\r\n";
  t += "[Search Links]\r\n";
  // Each pass adds one SearchName/SearchAction pair; 10 passes give the 10 entries expected in
  // settings.searchLinks.
  for (int i = 1; i <= 10; ++i)
    t += "SearchName" + std::to_string(i) + "=Engine " + std::to_string(i) + "\r\nSearchAction" + std::to_string(i) +
         "=http://www.example.com/search?q\r\n";
  t += "[Update Downloads]\r\n1=http://www.example.com/a.zip\r\n2=http://www.example.com/b.zip\r\n";
  // The result of benchFile is used here as the folder itself, while largeProfile appends the file
  // name to it to get a file path.
  return bench::benchFile("provider", "!Tavo.ini", t);
}

void BM_ReadFullProviderSettings(benchmark::State& state) {
  // The folder is written once, before the timed loop, so only the reading is measured.
  const std::string folder = fullProviderFolder();
  for (auto _ : state) {
    auto settings = provider::readProviderSettings(folder, ReadMode::Player);
    // A wrong count marks the run as an error, so it is not reported as a valid timing.
    if (settings.buttons.size() != 10 || settings.searchLinks.size() != 10) state.SkipWithError("wrong content");
    benchmark::DoNotOptimize(settings);
  }
}
BENCHMARK(BM_ReadFullProviderSettings)->Unit(benchmark::kMicrosecond);

// Loading and parsing the same file without reading a key: the floor of the above.
void BM_ParseOnly(benchmark::State& state) {
  // settingsFilePath gives the file that readProviderSettings reads, so the gap between this
  // timing and BM_ReadFullProviderSettings is the cost of reading the keys.
  const std::string path = provider::settingsFilePath(fullProviderFolder());
  for (auto _ : state) benchmark::DoNotOptimize(ProfileFile::load(path));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond);

// Puts the requested key in "[Last]", after all of "Big Section", so a lookup has to pass every
// generated key; for keys=1000 that is Key1 to Key1000, then "wanted=found".
std::string largeProfile(int keys) {
  std::string t = "[Other]\r\na=1\r\n[Big Section]\r\n";
  for (int i = 1; i <= keys; ++i) t += "Key" + std::to_string(i) + "=value of key " + std::to_string(i) + "\r\n";
  t += "[Last]\r\nwanted=found\r\n";
  return bench::benchFile("profile" + std::to_string(keys), "Large.ini", t) + "Large.ini";
}

void BM_ReadOneKeyOfLargeFile(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string path = largeProfile(keys);
  for (auto _ : state) {
    // The default is empty, so v equals "found" only if the lookup reached the "[Last]" section.
    auto v = readProfileString(path, "Last", "wanted", "");
    if (v != "found") state.SkipWithError("key not found");
    benchmark::DoNotOptimize(v);
  }
  // SetComplexityN lets the library fit O(N); the growth budget also checks each step, so going
  // from 10,000 to 100,000 may cost at most x13 time.
  state.SetComplexityN(keys);
}
BENCHMARK(BM_ReadOneKeyOfLargeFile)->Apply(bench::withSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_ReadWholeSectionInFileOrder(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string path = largeProfile(keys);
  for (auto _ : state) {
    // The load is inside the loop, so each iteration includes the parse; the size check fails if
    // "a" from "[Other]" or "wanted" from "[Last]" is counted in the section.
    auto entries = ProfileFile::load(path).sectionEntries("Big Section");
    if (entries.size() != static_cast<std::size_t>(keys)) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(entries);
  }
  state.SetComplexityN(keys);
}
BENCHMARK(BM_ReadWholeSectionInFileOrder)->Apply(bench::withSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Writing options for every item of a large playlist into an existing
// section: one pass, not one pass per key.
void BM_WriteManyKeys(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  // Loaded once; each iteration copies this base, so every write starts from the same unchanged
  // file.
  const ProfileFile base = ProfileFile::load(largeProfile(keys));
  std::vector<ProfileEntry> entries;
  // Odd indices only: for keys=1000, the 500 keys Key1, Key3 … Key999 are overwritten and New1 …
  // New999 add 500 more, 1000 entries in all.
  for (int i = 1; i <= keys; i += 2) entries.push_back({"Key" + std::to_string(i), "changed"});
  for (int i = 1; i <= keys; i += 2) entries.push_back({"New" + std::to_string(i), "added"});
  for (auto _ : state) {
    // The copy is inside the timed loop, so its cost is part of each measurement.
    ProfileFile f = base;
    f.writeStrings("Big Section", entries);
    benchmark::DoNotOptimize(f);
  }
  state.SetComplexityN(keys);
}
BENCHMARK(BM_WriteManyKeys)->Apply(bench::withSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

// Returns 1 when any step exceeds its growth budget; the first two benchmarks take no argument, so
// the growth check ignores them.
int main(int argc, char** argv) { return tavo::bench::runWithGrowthBudget(argc, argv); }
