#pragma once

#include "engine/core/component.h"

namespace shell {

/// The start screen's agreement: links to the user agreement and the privacy policy, agree
/// (on to the login screen) and refuse (quit). It stores nothing, so it asks on every visit.
class StartManager : public engine::Component {
 public:
  /// Opens the user-agreement page.
  void protocollink();
  /// Opens the privacy-policy page.
  void privatelink();
  /// Fades to black and loads "login".
  void yes();
  /// Quits the application.
  void no();

  const engine::OperationTable& operations() const override;
};

}  // namespace shell
