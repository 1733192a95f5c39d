// SPDX-License-Identifier: Apache-2.0
// Reading a playlist with options for every item, a slideshow set with its
// synchronized text and a thumbnail set: one pass each, linear in the number
// of items. Each size runs five times (min, median, max).
#include <benchmark/benchmark.h>

#include "bench/format_fixture.h"
#include "bench/growth_budget.h"
#include "format/Playlist.h"
#include "format/SetFiles.h"

namespace {

using namespace tavo;

// Builds a Playlist.ini of `items` entries and one options line per entry; items divisible by 3
// are a slideshow, the rest clips, so items = 3 gives clip1.avi, clip2.avi and Slideshow
// Beach|00:30. Each size has its own subfolder, and the file is rewritten outside the timed loop
// on each call.
std::string playlistFolder(int items) {
  std::string text = "[Playlist]\r\n";
  for (int i = 1; i <= items; ++i)
    text += std::to_string(i) + "=" + (i % 3 ? "clip" + std::to_string(i) + ".avi" : "Slideshow Beach|00:30") + "\r\n";
  text += "[Playlist Options]\r\n";
  for (int i = 1; i <= items; ++i)
    text += std::to_string(i) + "=Ticker Off,Media Controls FF Disabled,sync" + std::to_string(i) + ".txt\r\n";
  return bench::benchFile("playlist" + std::to_string(items), "Playlist.ini", text);
}

void BM_ReadPlaylistWithOptions(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const std::string folder = playlistFolder(items);
  for (auto _ : state) {
    // The file is written before the loop, so the timing covers reading it; a wrong item count
    // marks the run as an error.
    auto playlist = readPlaylist(folder, ReadMode::Player);
    if (playlist.size() != static_cast<std::size_t>(items)) state.SkipWithError("wrong item count");
    benchmark::DoNotOptimize(playlist);
  }
  // Items per second are reported from the total items read; the complexity figure fits the times
  // of the three sizes to a line in the item count.
  state.SetItemsProcessed(state.iterations() * items);
  state.SetComplexityN(items);
}
// Sizes step tenfold, so a linear reader should take about ten times as long at each step;
// withSpread runs each size five times.
BENCHMARK(BM_ReadPlaylistWithOptions)->Apply(bench::withSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReadSlideshowSet(benchmark::State& state) {
  const int images = static_cast<int>(state.range(0));
  std::string ini = "[Slideshow Options]\r\nFilename=SyncEzy.txt\r\nCycle Interval=00:05\r\n[Images]\r\n";
  std::string sync;
  for (int i = 1; i <= images; ++i) {
    ini += "Image" + std::to_string(i) + "=picture" + std::to_string(i) + ".jpg|Caption " + std::to_string(i) + "\r\n";
    sync += "Synchronized text " + std::to_string(i) + "|Subscriber News\r\n";
  }
  // The set file and its synchronized text go into the same subfolder, one text line per image;
  // the second call gives back that same folder, so its result is not kept.
  const std::string folder = bench::benchFile("set" + std::to_string(images), "Slideshow.ini", ini);
  bench::benchFile("set" + std::to_string(images), "SyncEzy.txt", sync);
  for (auto _ : state) {
    auto set = readSlideshowSet(folder, ReadMode::Player);
    if (set.images.size() != static_cast<std::size_t>(images)) state.SkipWithError("wrong image count");
    benchmark::DoNotOptimize(set);
  }
  state.SetComplexityN(images);
}
BENCHMARK(BM_ReadSlideshowSet)->Apply(bench::withSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ReadThumbnailSet(benchmark::State& state) {
  const int images = static_cast<int>(state.range(0));
  std::string ini = "[Thumbnail Options]\r\nTitle Caption=Pictures\r\nCycle Interval=00:05\r\n[Images]\r\n";
  // Each image line carries a caption and a link, all in one file; no synchronized text is written
  // for the thumbnail set.
  for (int i = 1; i <= images; ++i)
    ini += "Image" + std::to_string(i) + "=picture" + std::to_string(i) + ".jpg|Caption " + std::to_string(i) +
           "|http://www.example.com/" + std::to_string(i) + "\r\n";
  const std::string folder = bench::benchFile("thumbnails" + std::to_string(images), "Thumbnail.ini", ini);
  for (auto _ : state) {
    auto set = readThumbnailSet(folder, ReadMode::Player);
    if (set.images.size() != static_cast<std::size_t>(images)) state.SkipWithError("wrong image count");
    benchmark::DoNotOptimize(set);
  }
  state.SetComplexityN(images);
}
BENCHMARK(BM_ReadThumbnailSet)->Apply(bench::withSpread)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) { return tavo::bench::runWithGrowthBudget(argc, argv); }
