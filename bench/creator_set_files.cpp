// SPDX-License-Identifier: Apache-2.0
// Loading and saving a slideshow set of 100 pictures the way the editor does
// (every row with caption, synchronized text and hotlink), on a real folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "creator/logic/SetLibrary.h"

namespace {

namespace fs = std::filesystem;

// Each benchmark gets one folder under the system temporary directory, named after the process id
// and ending in a slash so file names can be appended; the destructor removes it with everything
// in it, so each benchmark starts from an empty folder.
struct Folder {
  Folder() {
    path = (fs::temp_directory_path() / ("tavo-bench-set-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

tavo::creator::EditorSet hundredPictures() {
  tavo::creator::EditorSet set;
  set.cycleInterval = "00:07";
  set.audioFile = "harbour.mp3";
  for (int i = 1; i <= 100; ++i) {
    const std::string n = std::to_string(i);
    // Each row has five fields: the picture's file name, a caption, the synchronized text, a link
    // and an empty fifth field.
    set.rows.push_back({"picture" + n + ".jpg", "Harbour view number " + n,
                        "The text that runs in the ticker while picture " + n + " is shown", "http://www.example.com/" + n,
                        ""});
  }
  return set;
}

void BM_SaveSlideshowSet(benchmark::State& state) {
  Folder folder;
  const auto set = hundredPictures();
  // The same set is written over the previous iteration's files each time; a failed save marks the
  // run as an error without stopping the loop.
  for (auto _ : state)
    if (!tavo::creator::saveEditorSet(folder.path, tavo::creator::SetKind::Slideshow, set))
      state.SkipWithError("could not write the set");
}
BENCHMARK(BM_SaveSlideshowSet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadSlideshowSet(benchmark::State& state) {
  Folder folder;
  // Written once before the loop, so only reading is timed; the row count check then catches a
  // reader that drops rows.
  tavo::creator::saveEditorSet(folder.path, tavo::creator::SetKind::Slideshow, hundredPictures());
  for (auto _ : state) {
    const auto set = tavo::creator::loadEditorSet(folder.path, tavo::creator::SetKind::Slideshow);
    if (set.rows.size() != 100) state.SkipWithError("the set lost rows");
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(BM_LoadSlideshowSet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
