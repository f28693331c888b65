#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace testing_support {

/// Stands in for the lives manager: records which reward outcome it was told, in order.
class RecordingLifeManager : public engine::Component {
 public:
  explicit RecordingLifeManager(std::vector<std::string>& calls) : calls_(calls) {}
  void addlife() { calls_.push_back("addlife"); }
  void addlifefail() { calls_.push_back("addlifefail"); }

  const engine::OperationTable& operations() const override {
    static const engine::OperationTable table{HOOPS_OP(RecordingLifeManager, addlife),
                                              HOOPS_OP(RecordingLifeManager, addlifefail)};
    return table;
  }

 private:
  std::vector<std::string>& calls_;
};

}  // namespace testing_support
