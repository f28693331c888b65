#pragma once

#include <string>

#include "engine/core/component.h"

namespace velorasdk {

/// The component that receives the publisher SDK's answers. The host addresses each answer to
/// this component's scene object and to one of the eleven operations below by name, with one
/// JSON text.
class VeloraSDKListener : public engine::Component {
 public:
  /// The eleven answers, in slot order; each takes the host's JSON text.
  virtual void initCb(const std::string& message) = 0;
  virtual void loginCb(const std::string& message) = 0;
  virtual void logoutCb(const std::string& message) = 0;
  virtual void floatLogoutCb(const std::string& message) = 0;
  virtual void floatAccountChangeCb(const std::string& message) = 0;
  virtual void payCb(const std::string& message) = 0;
  virtual void serverListCb(const std::string& message) = 0;
  virtual void checkSingleOrderCb(const std::string& message) = 0;
  virtual void exitCb(const std::string& message) = 0;
  virtual void showAdCb(const std::string& message) = 0;
  virtual void getChannelIdCb(const std::string& message) = 0;

  /// The eleven answers by name; a derived class chains its own table to this one.
  static const engine::OperationTable& listenerOperations();
  const engine::OperationTable& operations() const override { return listenerOperations(); }

  /// True for the eleven answer names, the only operations the host may reach.
  static bool isCallbackName(std::string_view name);
};

}  // namespace velorasdk
