// SPDX-License-Identifier: Apache-2.0
// Step 6 with a playlist item of 2,000 synchronized lines (load the item's
// lines into the grid, save them), and the provider change of Steps 5 and 7
// with playlists of 500 items (save the provider left, switch, load the next).
// The creator runs on a temporary work area with the test platform, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "bench/creator_fixture.h"
#include "bench/qt_fixture.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorSession.h"
#include "creator/wizard/TFmStep5.h"
#include "creator/wizard/TFmStep6.h"
#include "creator/wizard/TFmStep7.h"
#include "creator/wizard/TFmWizard.h"
#include "platform/testing/TestPlatform.h"

namespace {

using tavo::bench::NoDialogs;
using tavo::bench::NoPublisher;

// A presentation of two providers, each with a playlist of `items` entries
// (every third a video, every fifth a slideshow) with options and, for the
// first item, a synchronized text file of `lines` lines.
struct Area {
  // Both providers get the same playlist and the same sync1.txt; each options line names a
  // sync<n>.txt, but only sync1.txt is written.
  Area(int items, int lines) {
    root = dir.path().toStdString() + "/";
    std::string project = "[Subscribers]\r\n";
    for (int p = 1; p <= 2; ++p) {
      const std::string name = "Provider " + std::to_string(p);
      const std::string folder = root + "Projects/Show/" + name + "/";
      std::filesystem::create_directories(folder);
      std::ofstream(folder + "!Tavo.ini") << "[Browser Options]\r\nBrowser=Default\r\n";
      std::string playlist = "[Playlist]\r\n", options = "[Playlist Options]\r\n";
      for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        // The tests run in order, so a multiple of 15 is a clip: 15 gives clip15.avi, 10 gives
        // Slideshow Set 10|00:30 and 7 gives page7.htm|01:07, the seconds padded to two digits
        // from i % 60.
        if (i % 3 == 0)
          playlist += n + "=clip" + n + ".avi\r\n";
        else if (i % 5 == 0)
          playlist += n + "=Slideshow Set " + n + "|00:30\r\n";
        else
          playlist += n + "=page" + n + ".htm|01:" + (i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + "\r\n";
        // Odd items have the ticker on, even items off.
        options += n + "=Ticker " + (i % 2 ? "On" : "Off") + ",Media Controls On,sync" + n + ".txt\r\n";
      }
      std::ofstream(folder + "Playlist.ini") << playlist << options;
      std::ofstream sync(folder + "sync1.txt");
      for (int l = 0; l < lines; ++l) {
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", (l * 2) / 60 % 100, (l * 2) % 60);
        // Every tenth line (9, 19, 29, ...) puts a link in the second field and a question in the
        // third; the others carry text, an empty field and a link.
        if (l % 10 == 9)
          sync << time << "|http://example.com/q" << l << "|Open page " << l << "?|\r\n";
        else
          sync << time << "|Synchronized ticker line number " << l << "||http://example.com/" << l << "\r\n";
      }
      project += "Subscriber" + std::to_string(p) + "=" + name + "\r\n";
    }
    std::ofstream(root + "Projects/Show/Project.ini") << project;
    std::ofstream(root + "TavoCreator.ini") << "[General]\r\nCurProject=Show\r\n";
  }
  QTemporaryDir dir;
  std::string root;
};

// platform, dialogs and publisher are declared before session, so they exist when session's
// initializer receives them and outlive it; the wizard is shown on construction and hidden on
// destruction.
struct Creator {
  explicit Creator(const Area& area)
      : session(platform.platform(), dialogs, publisher, area.root) {
    session.reopenLastPresentation();
    session.wizard().showWizard();
  }
  ~Creator() { session.wizard().hide(); }
  template <typename Page>
  Page* show(int step) {
    session.wizard().showStep(step);
    QApplication::processEvents();
    // Gives null if the page shown is not a Page.
    return dynamic_cast<Page*>(session.wizard().currentPage());
  }
  tavo::platform::testing::TestPlatform platform{"TavoCreator"};
  NoDialogs dialogs;
  NoPublisher publisher;
  tavo::creator::CreatorSession session;
};

void BM_Step6Load2000Lines(benchmark::State& state) {
  Area area(10, 2000);
  Creator creator(area);
  auto* page = creator.show<tavo::creator::TFmStep6>(6);
  for (auto _ : state) {
    page->loadLines();
    QApplication::processEvents();
  }
  // A blank text cell at row 2000 after the loads is counted as the lines not reaching the grid.
  if (page->Grid->cell(tavo::creator::TFmStep6::kColText, 2000).isEmpty()) state.SkipWithError("lines not loaded");
}
BENCHMARK(BM_Step6Load2000Lines)->Unit(benchmark::kMillisecond);

void BM_Step6Save2000Lines(benchmark::State& state) {
  Area area(10, 2000);
  Creator creator(area);
  auto* page = creator.show<tavo::creator::TFmStep6>(6);
  for (auto _ : state) page->saveProvider();
  // 2000 * 30 is 60,000 bytes, 30 bytes a line; a smaller file is counted as lines lost in saving.
  if (std::filesystem::file_size(page->currentFile) < 2000 * 30) state.SkipWithError("lines not saved");
}
BENCHMARK(BM_Step6Save2000Lines)->Unit(benchmark::kMillisecond);

template <typename Page, int Step>
void providerChange(benchmark::State& state) {
  // 500 playlist items per provider and only 10 synchronized lines, so the switch is weighed by
  // the playlist; clicks alternate between next and prior, moving between the two providers.
  Area area(500, 10);
  Creator creator(area);
  auto* page = creator.show<Page>(Step);
  bool forward = true;
  for (auto _ : state) {
    if (forward) page->BtnNextProviderClick(); else page->BtnPriorProviderClick();
    forward = !forward;
    QApplication::processEvents();
  }
  // A blank cell in row 500, column 1 after the switches is counted as the playlist not loaded.
  if (page->Grid->cell(1, 500).isEmpty()) state.SkipWithError("the playlist was not loaded");
}

void BM_Step5ProviderChange500Items(benchmark::State& state) { providerChange<tavo::creator::TFmStep5, 5>(state); }
BENCHMARK(BM_Step5ProviderChange500Items)->Unit(benchmark::kMillisecond);

void BM_Step7ProviderChange500Items(benchmark::State& state) { providerChange<tavo::creator::TFmStep7, 7>(state); }
BENCHMARK(BM_Step7ProviderChange500Items)->Unit(benchmark::kMillisecond);

}  // namespace

TAVO_QT_BENCHMARK_MAIN()
