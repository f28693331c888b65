#pragma once

#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs_backend.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace shell {

/// The one line on screen about the saved record: shown while the record cannot be written or
/// read, and for a few seconds after opening found it damaged and set it right. It lives among
/// the objects kept across loads, so every scene shows it; the app creates it once at start-up.
class StorageNotice : public engine::Component {
 public:
  /// How long a repair found at opening stays on screen, in unscaled seconds.
  static constexpr double kRepairSeconds = 6;

  /// The notice's canvas, panel and label in `kept`; the existing notice when there is one.
  static StorageNotice& create(engine::Scene& kept);
  /// What the notice says for a state: a lasting fault first, then a repair; empty for neither.
  static std::string textFor(engine::StorageFault fault, engine::StorageRepair repair);

  void update() override;
  /// Changes are still unsaved as the game quits: says how many, in place of anything else.
  void sayUnsaved(std::size_t count);

  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::Text> label;

 private:
  void show(const std::string& text);
  double shownFor_ = 0;
  bool final_ = false;
};

}  // namespace shell
