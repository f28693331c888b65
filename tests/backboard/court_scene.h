#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "tests/support/recording_sink.h"

// Pieces of the small test court the backboard tests share.
namespace backboard_test {

/// A static floor whose top is at y = 0.
inline void addFloor(engine::Scene& scene) {
  engine::GameObject& floor = scene.create("floor");
  floor.transform().setLocalPosition({0, -0.5f, 0});
  floor.addComponent<engine::BoxCollider>().size = {40, 1, 40};
}

/// A ball of the game's size and weight, tagged `tag`, at `from` and flying with `velocity`.
inline engine::GameObject& fireBall(engine::Scene& scene, const std::string& tag,
                                    const engine::vec3& from, const engine::vec3& velocity) {
  engine::GameObject& ball = scene.create("ball");
  ball.setTag(tag);
  ball.transform().setLocalPosition(from);
  auto& shape = ball.addComponent<engine::SphereCollider>();
  shape.radius = 0.12f;
  shape.restitution = 0.8f;
  auto& body = ball.addComponent<engine::Rigidbody>();
  body.mass = 0.6f;
  body.fastMoving = true;
  body.setVelocity(velocity);
  return ball;
}

/// Live objects called `name`, active or not.
inline int countLive(const engine::App& app, std::string_view name) {
  int n = 0;
  app.forEachObject([&](engine::GameObject& o) { n += o.name() == name ? 1 : 0; });
  return n;
}

/// Clip names of the `sound` events so far, in order.
inline std::vector<std::string> sounds(const testing_support::RecordingSink& events) {
  std::vector<std::string> clips;
  for (const auto& fields : events.of("sound"))
    clips.push_back(fields.at("clip").get<std::string>());
  return clips;
}

/// Texts of the error lines logged so far.
inline std::vector<std::string> errors(const testing_support::RecordingSink& events) {
  std::vector<std::string> texts;
  for (const auto& fields : events.of("log")) {
    if (fields.at("level") == "error") texts.push_back(fields.at("text").get<std::string>());
  }
  return texts;
}

}  // namespace backboard_test
