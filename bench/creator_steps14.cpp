// SPDX-License-Identifier: Apache-2.0
// Step 1 with 100 content providers (show the page, close it without changes)
// and the provider change of Steps 4, 8 and 9 (save the provider left, switch,
// load the next), each provider with ten buttons and ten search engines.
// The creator runs on a temporary work area with the test platform, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "bench/qt_fixture.h"
#include "bench/creator_fixture.h"
#include "creator/main/CreatorSession.h"
#include "creator/wizard/TFmStep1.h"
#include "creator/wizard/TFmStep4.h"
#include "creator/wizard/TFmStep8.h"
#include "creator/wizard/TFmStep9.h"
#include "creator/wizard/TFmWizard.h"
#include "platform/testing/TestPlatform.h"

namespace {

using tavo::bench::NoDialogs;
using tavo::bench::NoPublisher;

// A work area for the creator inside a temporary folder: a presentation named Show with
// `providers` folders, each holding an !Tavo.ini with a caption, a ticker speed, ten buttons and
// ten search links, all listed in Project.ini, and a TavoCreator.ini that names Show as the
// current project so reopenLastPresentation opens it.
struct Area {
  explicit Area(int providers) {
    // root ends in a slash so every path below is a plain concatenation; the QTemporaryDir and its
    // files go away with the Area.
    root = dir.path().toStdString() + "/";
    std::string ini = "[Subscribers]\r\n";
    for (int i = 1; i <= providers; ++i) {
      const std::string name = "Provider " + std::to_string(i);
      std::filesystem::create_directories(root + "Projects/Show/" + name);
      std::ofstream file(root + "Projects/Show/" + name + "/!Tavo.ini");
      file << "[Sponsor Options]\r\nCaption Text=Caption " << i << "\r\n[Viewing Options]\r\nTicker Data Speed=5\r\n";
      file << "[Buttons]\r\n";
      for (int b = 1; b <= 10; ++b) file << "Button" << b << "=Button " << b << "\r\nAction" << b << "=page" << b << ".htm\r\n";
      file << "[Search Links]\r\n";
      for (int e = 1; e <= 10; ++e)
        file << "SearchName" << e << "=Engine " << e << "\r\nSearchAction" << e << "=http://search" << e << ".example.com/?q\r\n";
      // Subscriber numbers start at 1 and match the provider numbers, e.g. Subscriber7=Provider 7.
      ini += "Subscriber" + std::to_string(i) + "=" + name + "\r\n";
    }
    std::ofstream(root + "Projects/Show/Project.ini") << ini;
    std::ofstream(root + "TavoCreator.ini") << "[General]\r\nCurProject=Show\r\n";
  }
  QTemporaryDir dir;
  std::string root;
};

void BM_Step1ShowWith100Providers(benchmark::State& state) {
  Area area(100);
  tavo::platform::testing::TestPlatform platform("TavoCreator");
  NoDialogs dialogs;
  NoPublisher publisher;
  tavo::creator::CreatorSession session(platform.platform(), dialogs, publisher, area.root);
  session.reopenLastPresentation();
  tavo::creator::TFmWizard& wizard = session.wizard();
  wizard.showWizard();
  // Step 0 is shown first so that the first timed showStep(1) builds the page from nothing, like
  // every later one.
  wizard.showStep(0);
  for (auto _ : state) {
    // Create, fill and paint the page; leaving it is timed in the next benchmark.
    wizard.showStep(1);
    QApplication::processEvents();
    // Going back to step 0 is untimed; it leaves step 1 so the next iteration has to create it
    // again.
    state.PauseTiming();
    wizard.showStep(0);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  wizard.hide();
}
BENCHMARK(BM_Step1ShowWith100Providers)->Unit(benchmark::kMillisecond);

void BM_Step1CloseWith100Providers(benchmark::State& state) {
  Area area(100);
  tavo::platform::testing::TestPlatform platform("TavoCreator");
  NoDialogs dialogs;
  NoPublisher publisher;
  tavo::creator::CreatorSession session(platform.platform(), dialogs, publisher, area.root);
  session.reopenLastPresentation();
  tavo::creator::TFmWizard& wizard = session.wizard();
  wizard.showWizard();
  for (auto _ : state) {
    state.PauseTiming();
    // Opening step 1 and letting it paint is untimed, so only closePage is measured.
    wizard.showStep(1);
    QApplication::processEvents();
    auto* page = dynamic_cast<tavo::creator::TFmStep1*>(wizard.currentPage());
    state.ResumeTiming();
    page->closePage();  // the list rebuilt and Project.ini written
  }
  // After all the closes the session must still hold the 100 providers the area was made with.
  if (session.presentation.contentProviders.size() != 100) state.SkipWithError("the providers were not kept");
  wizard.hide();
}
BENCHMARK(BM_Step1CloseWith100Providers)->Unit(benchmark::kMillisecond);

// Shared by Steps 4, 8 and 9 on a ten-provider area: the clicks alternate between next and prior,
// so the page moves between the same two providers and every iteration does the same work;
// processEvents lets the reloaded page paint before the iteration ends.
template <typename Page>
void providerChange(benchmark::State& state, int step) {
  Area area(10);
  tavo::platform::testing::TestPlatform platform("TavoCreator");
  NoDialogs dialogs;
  NoPublisher publisher;
  tavo::creator::CreatorSession session(platform.platform(), dialogs, publisher, area.root);
  session.reopenLastPresentation();
  tavo::creator::TFmWizard& wizard = session.wizard();
  wizard.showWizard();
  wizard.showStep(step);
  auto* page = dynamic_cast<Page*>(wizard.currentPage());
  bool forward = true;
  for (auto _ : state) {
    if (forward) page->BtnNextProviderClick(); else page->BtnPriorProviderClick();
    forward = !forward;
    QApplication::processEvents();
  }
  wizard.hide();
}

// The page type has to match the step number, as the cast gives null for any other page.
void BM_Step4ProviderChange(benchmark::State& state) { providerChange<tavo::creator::TFmStep4>(state, 4); }
void BM_Step8ProviderChange(benchmark::State& state) { providerChange<tavo::creator::TFmStep8>(state, 8); }
void BM_Step9ProviderChange(benchmark::State& state) { providerChange<tavo::creator::TFmStep9>(state, 9); }
BENCHMARK(BM_Step4ProviderChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step8ProviderChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Step9ProviderChange)->Unit(benchmark::kMillisecond);

}  // namespace

TAVO_QT_BENCHMARK_MAIN()
