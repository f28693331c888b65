/*
 * Sorts contacts by the ball's tag: a normal ball's hit is noted with its game time for
 * touchedWithin to look up later, while a fire ball goes straight to triggerBreak and leaves no
 * note. The operation table also lets triggerBreak be run by name, without a collision.
 */
#include "game/goal_board.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/scene/scene.h"
#include "game/shard_explosion.h"

namespace game {

const engine::OperationTable& GoalBoard::operations() const {
  static const engine::OperationTable table{HOOPS_OP(GoalBoard, triggerBreak)};
  return table;
}

void GoalBoard::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  if (collision.gameObject->compareTag("BasketBall")) {
    touches_.note(*collision.gameObject, app().time().time());
    engine::playClipAtPoint(app(), hitboardSound, {0, 0, 0});
  } else if (collision.gameObject->compareTag("BasketBallFire")) {
    engine::playClipAtPoint(app(), glassbreakSound, {0, 0, 0});
    triggerBreak();
  }
}

bool GoalBoard::touchedWithin(const engine::GameObject& ball, double seconds) const {
  // Inclusive: a knock at 3.0 still counts at 4.5 for 1.5 seconds. Beyond 10 seconds the answer is
  // unreliable, since noting a newer touch drops older ones.
  return touches_.within(ball, app().time().time(), seconds);
}

void GoalBoard::triggerBreak() {
  if (!fragments) {
    engine::log::error("GoalBoard on '" + gameObject().name() +
                       "': no shattered-board template; it cannot shatter");
    return;
  }
  engine::GameObject& copy =
      gameObject().scene().instantiate(fragments, transform().position(), transform().rotation());
  copy.transform().setLocalScale(engine::vec3(kShatteredScale));
  // Overwrites the handle to an earlier copy, which still expires because its removal was
  // scheduled on the copy itself.
  fragmentd = &copy.transform();
  explodeShards(app().random(), copy, explosiveForce);
  copy.destroy(kShardLifeTime);
}

}  // namespace game
