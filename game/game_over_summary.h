#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameMgr;

/// The run's summary on the game-over menu: the run's score, the week's best and a "新纪录"
/// mark when this run raised the best. On "GameManager", created after GameMgr, so that its
/// first frame sees the best the run started from; it fills the menu each time the menu shows.
class GameOverSummary : public engine::Component {
 public:
  engine::Handle<GameMgr> gamemanagerscript;  ///< found on the first frame
  engine::Handle<engine::Text> runScoreLabel;
  engine::Handle<engine::Text> weekBestLabel;
  engine::Handle<engine::GameObject> newRecordMark;

  static constexpr std::string_view kRunScorePrefix = "本局得分:";
  static constexpr std::string_view kNewRecord = "新纪录";

  void start() override;
  void update() override;

 private:
  void fill(const GameMgr& gm);

  int bestBefore_ = 0;
  bool shown_ = false;
};

}  // namespace game
