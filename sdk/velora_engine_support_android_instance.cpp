// The route's single instance, alone in its file: a program that must start the route afresh
// (a test that installs one Java bridge after another) links its own definition instead of this
// one, and the route itself carries no switch for it.
#include "sdk/velora_engine_support_android.h"

namespace velorasdk {

VeloraEngineSupportAndroid& VeloraEngineSupportAndroid::getInstance() {
  // Created on first use and never released, like the other SDK singletons.
  static VeloraEngineSupportAndroid* const instance = new VeloraEngineSupportAndroid();
  return *instance;
}

}  // namespace velorasdk
