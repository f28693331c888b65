#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/tween/ratio_reporter.h"

// Budgets of the tween layer, each checked against a baseline measured in the same run.
int main(int argc, char** argv) {
  // Medians of repeated runs in random order, unless the command line says otherwise.
  std::string repetitions = "--benchmark_repetitions=15";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  std::vector<char*> args{argv[0], repetitions.data(), interleave.data(), aggregates.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  tween_bench::RatioReporter reporter({
      {"BM_Curve13Keys", "BM_ExpoOutPowf", 1.0},
      {"BM_Curve38Keys", "BM_ExpoOutPowf", 2.0},
      {"BM_ReadCurve38Keys", "", 10.0},
      {"BM_JuiceMoveToStep", "BM_TweenyStep", 0.5},
      {"BM_JuiceMoveToStep", "BM_TweenyFractionStep", 0.6},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.allWithin() ? 0 : 2;
}
