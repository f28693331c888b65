#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace shell {

/// The login screen: on a first visit it grows the consent panel and waits for the player to
/// agree; once agreed (stored in "Useragree") every visit shows the login control at once.
class LoginManager : public engine::Component {
 public:
  static constexpr float kStartScale = 0.01f;
  static constexpr float kGrowSeconds = 1.0f;

  /// The control that calls the ad and account manager's login (scene data).
  engine::Handle<engine::GameObject> loginbutton;
  /// The consent panel with the two links and the agree and refuse buttons (scene data).
  engine::Handle<engine::GameObject> firstpanel;
  /// "Useragree" as read at the first frame.
  std::int32_t useragree = 0;

  /// The consent check.
  void start() override;

  /// Opens the user-agreement page.
  void protocollink();
  /// Opens the privacy-policy page.
  void privatelink();
  /// Stores the consent durably at once, hides the panel and shows the login control.
  void yes();
  /// Quits the application without storing anything.
  void no();

  const engine::OperationTable& operations() const override;
};

}  // namespace shell
