/*
 * Builds the table that maps the host's callback names to the listener's methods, and answers
 * whether a name is in it.
 */
#include "sdk/velora_sdk_listener.h"

namespace velorasdk {

const engine::OperationTable& VeloraSDKListener::listenerOperations() {
  // Built once, on the first call, and shared by every listener.
  static const engine::OperationTable table{
      HOOPS_OP_TEXT(VeloraSDKListener, initCb),
      HOOPS_OP_TEXT(VeloraSDKListener, loginCb),
      HOOPS_OP_TEXT(VeloraSDKListener, logoutCb),
      HOOPS_OP_TEXT(VeloraSDKListener, floatLogoutCb),
      HOOPS_OP_TEXT(VeloraSDKListener, floatAccountChangeCb),
      HOOPS_OP_TEXT(VeloraSDKListener, payCb),
      HOOPS_OP_TEXT(VeloraSDKListener, serverListCb),
      HOOPS_OP_TEXT(VeloraSDKListener, checkSingleOrderCb),
      HOOPS_OP_TEXT(VeloraSDKListener, exitCb),
      HOOPS_OP_TEXT(VeloraSDKListener, showAdCb),
      HOOPS_OP_TEXT(VeloraSDKListener, getChannelIdCb),
  };
  return table;
}

bool VeloraSDKListener::isCallbackName(std::string_view name) {
  // Looks only in this base table, so an operation that a derived class adds to its own table is
  // not accepted as a callback.
  return listenerOperations().find(name) != nullptr;
}

}  // namespace velorasdk
