// SPDX-License-Identifier: Apache-2.0
// Drives the player's video window on one file, for bench/video-playback.sh.
//   video-window-run first-frame FILE RUNS   prints the milliseconds from each
//       start to the first frame on screen, one line per run (the first run
//       includes loading the media back end)
//   video-window-run first-frame-prepared FILE RUNS   the same, each start
//       coming a second after the window readied the file (as the playlist
//       runner does ahead of Play)
//   video-window-run play FILE               plays the file to its end once
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "media/QtMediaEngine.h"
#include "player/video/TFmVideoPlayerSmall.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: video-window-run first-frame|first-frame-prepared|play FILE [RUNS]\n");
    return 2;
  }
  const QString mode = argv[1];
  const QFileInfo file(argv[2]);
  const int runs = argc > 3 ? std::atoi(argv[3]) : 1;
  tavo::media::QtMediaFactory media;
  tavo::player::TFmVideoPlayerSmall window(media);
  const tavo::player::playlist::VideoRequest request{file.fileName().toStdString(), "",
                                                      file.absolutePath().toStdString() + "/", true};
  int done = 0;
  QObject::connect(&window, &tavo::player::TFmVideoPlayerSmall::failed, [&](const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    app.exit(1);
  });
  const bool prepared = mode == "first-frame-prepared";
  // Each start; a readied one a second after the prepare.
  const auto start = [&] {
    if (!prepared) return window.startItem(request);
    window.prepare(request);
    QTimer::singleShot(1000, [&] { window.startItem(request); });
  };
  if (mode == "first-frame" || prepared) {
    QObject::connect(&window, &tavo::player::TFmVideoPlayerSmall::firstFrameShown, [&] {
      std::printf("%lld\n", static_cast<long long>(window.firstFrameMs()));
      std::fflush(stdout);
      window.closeVideo();
      if (++done >= runs)
        app.quit();
      else
        QTimer::singleShot(200, start);
    });
  } else {
    QObject::connect(&window, &tavo::player::TFmVideoPlayerSmall::ended, &app, &QCoreApplication::quit);
  }
  QTimer::singleShot(0, start);
  return app.exec();
}
