// SPDX-License-Identifier: Apache-2.0
// Runs the slideshow editor's Import once, as the button does (the folder
// browser answered with a folder, the real copy into the set with its progress
// window), and prints the seconds the command took and the rows it listed.
// Usage: creator-import <work area> <picture folder>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>

#include "common/widgets/TQxGrid.h"
#include "bench/creator_fixture.h"
#include "creator/main/CreatorSession.h"
#include "creator/wizard/TFmStep2.h"
#include "format/ProfileFile.h"
#include "platform/testing/TestPlatform.h"

namespace {

using tavo::bench::NoDialogs;
using tavo::bench::NoPublisher;

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: creator-import <work area> <picture folder>\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const std::string area = std::string(argv[1]) + "/";
  std::filesystem::create_directories(area);
  tavo::writeProfileString(area + "TavoCreator.ini", "Step2", "CurSlideShow", "Imported");
  tavo::platform::testing::TestPlatform platform("TavoCreator");
  platform.folderBrowser.answers = {QString::fromLocal8Bit(argv[2])};
  NoDialogs dialogs;
  NoPublisher publisher;
  tavo::creator::CreatorSession session(platform.platform(), dialogs, publisher, area);
  QWidget panel;
  auto* page = tavo::creator::TFmEmbedded::CreateEmbedded<tavo::creator::TFmStep2>(session, &panel);
  page->FormShow();
  if (page->currentSet != "Imported") {
    std::fprintf(stderr, "the slideshow Imported is not current\n");
    return 1;
  }
  QElapsedTimer timer;
  timer.start();
  page->BtnImportClick();
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  int rows = 0;
  while (rows + 1 < page->Grid1->RowCount() && !page->Grid1->cell(1, rows + 1).isEmpty()) ++rows;
  if (!platform.messages.shown.empty()) {
    std::fprintf(stderr, "Import said: %s\n", qPrintable(platform.messages.texts().join("; ")));
    return 1;
  }
  std::printf("seconds=%.4f rows=%d\n", seconds, rows);
  return 0;
}
