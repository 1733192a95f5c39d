// SPDX-License-Identifier: Apache-2.0
#pragma once
// A budget on growth for benchmarks run at several sizes (->Arg(1000)->Arg(10000)...):
// from one size to the next, the time may grow at most 1.3 times as much as the
// size does (x10 entries: at most x13 time). The figure compared is the
// processor time of the median of the repetitions where a benchmark has them
// (bench::withSpread), else of its single run: the work done, which other
// programs on a busy machine do not stretch the way they stretch the wall time
// (printed beside it). After all benchmarks ran, every step is printed with its
// ratio and budget, and the program fails, naming the steps, when one is over.
//
// Use instead of benchmark_main:
//   int main(int argc, char** argv) { return tavo::bench::runWithGrowthBudget(argc, argv); }
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavo::bench {

inline constexpr double kGrowthAllowance = 1.3;

// Passes every report on to the reporter the command line asked for and keeps
// the figure of each benchmark at each size.
class GrowthRecorder : public benchmark::BenchmarkReporter {
 public:
  explicit GrowthRecorder(std::unique_ptr<benchmark::BenchmarkReporter> shown) : shown_(std::move(shown)) {}

  bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
  void Finalize() override { shown_->Finalize(); }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_name.args.empty()) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!median && !single) continue;
      char* end = nullptr;
      const long long size = std::strtoll(run.run_name.args.c_str(), &end, 10);
      if (size <= 0 || *end != '\0') continue;  // one numeric argument only
      figures_[run.run_name.function_name][size] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
      units_[run.run_name.function_name] = benchmark::GetTimeUnitString(run.time_unit);
    }
    shown_->ReportRuns(runs);
  }

  // Prints each step against its budget; returns the steps over it.
  std::vector<std::string> check(std::FILE* out) const {
    std::vector<std::string> over;
    for (const auto& [name, bySize] : figures_) {
      std::fprintf(out, "%s: growth against size (budget %.1fx the size's growth)\n", name.c_str(), kGrowthAllowance);
      for (auto it = bySize.begin(); std::next(it) != bySize.end(); ++it) {
        const auto next = std::next(it);
        const double sizeRatio = double(next->first) / double(it->first);
        const double timeRatio = it->second.cpu > 0 ? next->second.cpu / it->second.cpu : 0;
        const double wallRatio = it->second.wall > 0 ? next->second.wall / it->second.wall : 0;
        const double budget = kGrowthAllowance * sizeRatio;
        const bool within = timeRatio <= budget;
        std::fprintf(out, "  %lld -> %lld: cpu %.3f -> %.3f %s, x%.1f (budget x%.1f): %s; wall %.3f -> %.3f %s, x%.1f\n",
                     it->first, next->first, it->second.cpu, next->second.cpu, units_.at(name).c_str(), timeRatio, budget,
                     within ? "within" : "OVER", it->second.wall, next->second.wall, units_.at(name).c_str(), wallRatio);
        if (!within)
          over.push_back(name + " " + std::to_string(it->first) + " -> " + std::to_string(next->first));
      }
    }
    return over;
  }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  struct Figure {
    double cpu = 0, wall = 0;
  };
  std::map<std::string, std::map<long long, Figure>> figures_;
  std::map<std::string, std::string> units_;
};

inline int runWithGrowthBudget(int argc, char** argv) {
  // The format the command line asks for (console or json), read before Initialize takes the flag away.
  std::string format = "console";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0) format = argv[i] + 19;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::unique_ptr<benchmark::BenchmarkReporter> shown;
  if (format == "json")
    shown = std::make_unique<benchmark::JSONReporter>();
  else
    shown = std::make_unique<benchmark::ConsoleReporter>(
        ::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
  GrowthRecorder recorder(std::move(shown));
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  // The budget lines go where the console output goes unless that is JSON for a program to read.
  std::FILE* out = format == "console" ? stdout : stderr;
  const std::vector<std::string> over = recorder.check(out);
  std::fflush(out);
  for (const std::string& step : over) std::fprintf(stderr, "over the growth budget: %s\n", step.c_str());
  return over.empty() ? 0 : 1;
}

}  // namespace tavo::bench
