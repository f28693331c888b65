#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace progress {

/// Shows or hides one object by the distribution channel id the publisher SDK reported: some
/// channels carry controls (a more-games button, a banner) that others must not show.
class showbaseonid : public engine::Component {
 public:
  /// The object shown or hidden (scene data); nothing happens while it is unset or gone.
  engine::Handle<engine::GameObject> uiobj;
  /// The channel id read by the last setstatus.
  std::string id;
  /// Set for a button: only the one channel that has the page behind it shows it.
  bool isforbutton = false;

  /// Asks for setstatus 0.5 s of game time later, once the SDK's answer may have arrived.
  void start() override;
  /// Reads "channelId" into `id` and shows `uiobj` when the id belongs to a listed channel.
  void setstatus();

  const engine::OperationTable& operations() const override;
};

}  // namespace progress
