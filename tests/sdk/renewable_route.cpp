// Linked into the SDK tests in place of sdk/velora_engine_support_android_instance.cpp: the same
// route, created on first use, but one that a test can start afresh after installing another
// Java bridge.
#include "tests/sdk/renewable_route.h"

#include <memory>

#include "sdk/velora_engine_support_android.h"

namespace {

std::unique_ptr<velorasdk::VeloraEngineSupportAndroid>& route() {
  static std::unique_ptr<velorasdk::VeloraEngineSupportAndroid> instance;
  return instance;
}

}  // namespace

namespace velorasdk {

VeloraEngineSupportAndroid& VeloraEngineSupportAndroid::getInstance() {
  if (!route()) route().reset(new VeloraEngineSupportAndroid());
  return *route();
}

}  // namespace velorasdk

namespace testing_support {

void renewSdkRoute() { route().reset(); }

}  // namespace testing_support
