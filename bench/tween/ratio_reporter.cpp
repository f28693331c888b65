/*
 * Gathers median costs while benchmarks report, then judges the budgets at the end. ReportRuns
 * fills medianNs_ and Finalize reads it, so a ratio can pair benchmarks that reported in any
 * order.
 */
#include "bench/tween/ratio_reporter.h"

#include <cstdio>

namespace tween_bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // The library computes a median only from two or more repetitions; with one, every budget ends
    // up unmeasured.
    if (run.aggregate_name != "median") continue;
    const auto items = run.counters.find("items");
    const double perIteration = items == run.counters.end() ? 1.0 : items->second.value;
    // The multiplier is units per second: 500 us over 10,000 items gives 500 / 1e6 * 1e9 / 10,000
    // = 50 ns.
    const double ns = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                      1e9 / perIteration;
    medianNs_[run.run_name.function_name] = ns;
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\nBudgets (medians of interleaved repetitions, this run):\n");
  for (const Ratio& r : ratios_) {
    const auto measured = medianNs_.find(r.measured);
    // end() also stands for an absolute budget here, hence the emptiness test below.
    const auto baseline = r.baseline.empty() ? medianNs_.end() : medianNs_.find(r.baseline);
    if (measured == medianNs_.end() || (!r.baseline.empty() && baseline == medianNs_.end())) {
      std::printf("  %-34s not measured\n", r.measured.c_str());
      // A benchmark filtered out of the run therefore fails the overall result.
      allWithin_ = false;
      continue;
    }
    const bool absolute = r.baseline.empty();
    const double value = absolute ? measured->second : measured->second / baseline->second;
    const bool within = value <= r.limit;
    allWithin_ = allWithin_ && within;
    if (absolute) {
      std::printf("  %-34s %8.2f ns            limit %6.2f ns  %s\n", r.measured.c_str(), value,
                  r.limit, within ? "ok" : "OVER");
    } else {
      std::printf("  %-34s %8.2f ns / %-26s %8.2f ns = %5.2f  limit %4.2f  %s\n",
                  r.measured.c_str(), measured->second, r.baseline.c_str(), baseline->second, value,
                  r.limit, within ? "ok" : "OVER");
    }
  }
}

}  // namespace tween_bench
