/*
 * Turns the object by accumulating Euler angles in org_rotate and writing them out on each frame
 * while CouldRotate is set. The flag is switched directly or, through the operation table, by
 * text.
 */
#include "game/rotate_self.h"

#include "engine/app/app.h"
#include "engine/core/transform.h"
#include "engine/events/log.h"

namespace game {

const engine::OperationTable& RotateSelf::operations() const {
  static const engine::OperationTable table{
      engine::Operation{"setRotateStatus",
                        [](engine::Component& c, std::string_view text) {
                          static_cast<RotateSelf&>(c).setRotateStatusText(std::string(text));
                        }},
  };
  return table;
}

void RotateSelf::start() {
  _trs = &transform();
  org_rotate = transform().localEulerAngles();
}

void RotateSelf::update() {
  if (!CouldRotate) return;
  engine::Transform* t = _trs.get();
  if (!t) return;
  const float step = speed * app().time().deltaTime();
  org_rotate.y -= step;
  org_rotate.x -= step;
  // The angles are accumulated here, not read back, because a rotation converted back to Euler
  // angles can come out as a different, equivalent triple.
  t->setLocalEulerAngles(org_rotate);
}

void RotateSelf::setRotateStatus(bool rotate) {
  CouldRotate = rotate;
  if (rotate) return;
  const int tilt = app().random().range(60, 120);
  // Works before start has filled _trs. org_rotate is left alone, so a resumed tumble continues
  // from its old angles, not from this pose.
  engine::Transform* t = _trs ? _trs.get() : &transform();
  t->setLocalEulerAngles({0, 270, static_cast<float>(tilt)});
}

void RotateSelf::setRotateStatusText(const std::string& text) {
  if (text == "true" || text == "1") {
    setRotateStatus(true);
  } else if (text == "false" || text == "0") {
    setRotateStatus(false);
  } else {
    engine::log::error("RotateSelf.setRotateStatus: expected true or false, got '" + text + "'");
  }
}

}  // namespace game
