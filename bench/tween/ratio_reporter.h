#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tween_bench {

/// A budget: the median cost of `measured` divided by that of `baseline` must stay at or below
/// `limit`. With an empty baseline, `limit` is an absolute cost in nanoseconds.
struct Ratio {
  std::string measured;
  std::string baseline;
  double limit;
};

/// Console output plus, at the end, each budget's ratio from the medians of this same run.
/// A benchmark's cost is its CPU time per iteration divided by its "items" counter (1 if unset).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;
  /// False when any budget was exceeded or could not be measured.
  bool allWithin() const { return allWithin_; }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> medianNs_;  // benchmark family name -> median ns per item
  bool allWithin_ = true;
};

}  // namespace tween_bench
