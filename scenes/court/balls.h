#pragma once

namespace engine {
class Scene;
}

namespace scenes::court {

/// The object pool "poolingSystem" with the items "Basketball" (tag "BasketBall") and
/// "BasketballFire" (tag "BasketBallFire", the last shot's ball): rigid balls in the chosen skin
/// that go back to the pool after their life time.
void buildBallPool(engine::Scene& scene);

}  // namespace scenes::court
