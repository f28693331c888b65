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

/// The run's summary on the game-over menu: a title that fits the result, the run's score,
/// the week's best, the run's baskets, throws and best combo, and a "新纪录" mark when this run
/// raised the best. On "GameManager", created after GameMgr, so that its first frame sees the
/// best the run started from; it follows the run every frame and fills the menu each time the
/// menu shows.
class GameOverSummary : public engine::Component {
 public:
  engine::Handle<GameMgr> gamemanagerscript;  ///< found on the first frame
  engine::Handle<engine::Text> titleLabel;
  engine::Handle<engine::Text> runScoreLabel;
  engine::Handle<engine::Text> weekBestLabel;
  engine::Handle<engine::Text> figuresLabel;
  engine::Handle<engine::GameObject> newRecordMark;

  static constexpr std::string_view kRunScorePrefix = "本局得分:";
  static constexpr std::string_view kNewRecord = "新纪录";
  /// Titles: a new best, points below the best, no points at all.
  static constexpr std::string_view kRecordTitle = "太棒了！";
  static constexpr std::string_view kPointsTitle = "再接再厉";
  static constexpr std::string_view kNoPointsTitle = "再试一次";

  /// A ball was thrown (the balls call it as they leave the hand).
  void countThrow() { ++throws_; }
  int baskets() const { return baskets_; }
  int throws() const { return throws_; }
  int bestCombo() const { return bestCombo_; }
  /// The figures line: "进球 3   投篮 5   最高连击 2".
  static std::string figuresText(int baskets, int throws, int bestCombo);

  void start() override;
  void update() override;

 private:
  void follow(const GameMgr& gm);
  void fill(const GameMgr& gm);

  int bestBefore_ = 0;
  int lastScore_ = 0;
  int lastCombo_ = 0;
  int baskets_ = 0;
  int throws_ = 0;
  int bestCombo_ = 0;
  bool shown_ = false;
};

}  // namespace game
