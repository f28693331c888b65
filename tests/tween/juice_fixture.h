#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/app_fixture.h"
#include "tween/juice/juice.h"

namespace tween_testing {

/// A headless scene holding one Juice ("juice"), a canvas ("canvas") and a 3D object ("cube"),
/// run at 60 frames per second; completion actions note what ran, and when, in `ran`.
class JuiceFixture : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    load([](engine::Scene& s) {
      s.create("juice").addComponent<tween::Juice>();
      s.create("canvas", nullptr, true).addComponent<engine::Canvas>();
      s.create("cube");
    });
    frames(1);
  }

  tween::Juice& juice() { return *tween::Juice::Instance; }
  engine::GameObject& object(const std::string& name) { return *app().find(name); }
  engine::Transform& cube() { return object("cube").transform(); }
  /// A new UI element under the canvas.
  engine::GameObject& ui(const std::string& name) {
    return app().activeScene().createUi(name, &object("canvas"));
  }
  engine::RectTransform& rect(const std::string& name) { return *ui(name).rectTransform(); }

  /// A completion action that appends `name` to `ran`.
  tween::Juice::Action note(std::string name) {
    return [this, name = std::move(name)] { ran.push_back(name); };
  }
  /// Runs frames until `done` holds (at most `limit` frames); returns the frames run.
  template <class F>
  int framesUntil(F&& done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }
  /// The text of every log event at `level`.
  std::vector<std::string> logs(const std::string& level) const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("log")) {
      if (e["level"] == level) out.push_back(e["text"]);
    }
    return out;
  }

  std::vector<std::string> ran;
};

}  // namespace tween_testing
