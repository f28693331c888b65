#include <cstdint>
#include <memory>

#include "sdk/velora_engine_support_android.h"

namespace velorasdk {

VeloraEngineSupportAndroid& VeloraEngineSupportAndroid::getInstance() {
  // One route per installed bridge: a host activity created anew (a phone recreates it within
  // the same process) comes with a bridge of its own, and the handles read through the last
  // one mean nothing to it.
  static std::unique_ptr<VeloraEngineSupportAndroid> instance;
  static std::uint64_t readThrough = 0;
  if (!instance || readThrough != engine::javaBridgeGeneration()) {
    instance.reset(new VeloraEngineSupportAndroid());
    readThrough = engine::javaBridgeGeneration();
  }
  return *instance;
}

}  // namespace velorasdk
