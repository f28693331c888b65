#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes::court {

/// The object pool "poolingSystem" with the items "Basketball" (tag "BasketBall") and
/// "BasketballFire" (tag "BasketBallFire", the last shot's ball): rigid balls in the chosen skin
/// that go back to the pool after their life time.
void buildBallPool(engine::Scene& scene);

/// Lets `ball` catch fire on a long streak: a glow and, when `trail`, flames behind it.
void addStreakFire(engine::GameObject& ball, bool trail = true);

}  // namespace scenes::court
