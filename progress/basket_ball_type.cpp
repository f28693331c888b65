/*
 * Builds one ball model per skin and shows the chosen one. `addTo` creates the models inactive and
 * hands their handles to the component; `awake` reads the stored index, switches all models off
 * and then switches one on.
 */
#include "progress/basket_ball_type.h"

#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "progress/player_record.h"

namespace progress {

void BasketBallType::awake() {
  type = read(app().prefs(), keys::player);
  const int count = static_cast<int>(basketballs.size());
  if (count == 0) return;
  // `read` accepts any index from 0 up, so the upper bound is checked here. With ten models a
  // stored 12 shows skin 0; the store itself keeps the 12.
  if (type < 0 || type >= count) {
    engine::log::warning("BasketBallType: stored skin " + std::to_string(type) +
                         " has no ball model; showing skin 0");
    type = 0;
  }
  for (const auto& model : basketballs) {
    if (engine::GameObject* m = model.get()) m->setActive(false);
  }
  if (engine::GameObject* chosen = basketballs[static_cast<std::size_t>(type)].get()) {
    chosen->setActive(true);
  }
}

BasketBallType& BasketBallType::addTo(engine::GameObject& ball, float diameter) {
  std::vector<engine::Handle<engine::GameObject>> models;
  for (int skin = 0; skin < engine::kBallSkinCount; ++skin) {
    engine::GameObject& model = ball.scene().create("skin" + std::to_string(skin), &ball);
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    renderer.mesh = engine::MeshKind::Ball;
    renderer.size = {diameter, diameter, diameter};
    renderer.material->skin = skin;
    model.setActive(false);
    models.emplace_back(&model);
  }
  // Attached after the models exist: on a live ball the creation hook runs at once.
  auto& switcher = ball.addComponent<BasketBallType>(std::move(models));
  return switcher;
}

}  // namespace progress
