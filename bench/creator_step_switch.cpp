// SPDX-License-Identifier: Apache-2.0
// The wizard's step switch on the page base: leave the open page (it writes its
// settings), create the next one, show it and let it paint. The creator runs on
// a temporary work area with the test platform, on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "bench/qt_fixture.h"
#include "bench/creator_fixture.h"
#include "creator/main/CreatorSession.h"
#include "creator/wizard/TFmWizard.h"
#include "platform/testing/TestPlatform.h"

namespace {

using tavo::bench::NoDialogs;
using tavo::bench::NoPublisher;

void BM_WizardStepSwitch(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string area = dir.path().toStdString() + "/";
  std::filesystem::create_directories(area + "Projects/Show/News");
  std::filesystem::create_directories(area + "Projects/Show/Sports");
  std::ofstream(area + "Projects/Show/Project.ini") << "[Subscribers]\r\nSubscriber1=News\r\nSubscriber2=Sports\r\n";
  std::ofstream(area + "TavoCreator.ini") << "[General]\r\nCurProject=Show\r\n";
  tavo::platform::testing::TestPlatform platform("TavoCreator");
  NoDialogs dialogs;
  NoPublisher publisher;
  tavo::creator::CreatorSession session(platform.platform(), dialogs, publisher, area);
  session.reopenLastPresentation();
  tavo::creator::TFmWizard& wizard = session.wizard();
  wizard.showWizard();
  int step = 5;
  for (auto _ : state) {
    step = step == 5 ? 6 : 5;
    wizard.showStep(step);
    QApplication::processEvents();
  }
  wizard.hide();
}
BENCHMARK(BM_WizardStepSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

TAVO_QT_BENCHMARK_MAIN()
