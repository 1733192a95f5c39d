// SPDX-License-Identifier: Apache-2.0
#pragma once
// The QApplication of the benchmarks that create widgets, on the offscreen
// platform unless another is asked for, and a main() that makes it first.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

namespace tavo::bench {

// The application object: the one main() made, or one made on first use that
// lives until the process ends. It is never a function-local static: those are
// destroyed after Qt's own statics, and the QApplication's destructor then
// crashes at exit, after the results were printed but before they were flushed.
inline QApplication& qtApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return *new QApplication(argc, argv);
}

}  // namespace tavo::bench

// A main() whose QApplication is made first and destroyed when main returns.
#define TAVO_QT_BENCHMARK_MAIN()                                       \
  int main(int argc, char** argv) {                                    \
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1); \
    int qtArgc = 1;                                                    \
    char qtName[] = "bench";                                           \
    char* qtArgv[] = {qtName, nullptr};                                \
    QApplication app(qtArgc, qtArgv);                                  \
    benchmark::Initialize(&argc, argv);                                \
    benchmark::RunSpecifiedBenchmarks();                               \
    benchmark::Shutdown();                                             \
    return 0;                                                          \
  }
