#include "scenes/court/backboard_fragments.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/goal_board.h"
#include "scenes/court/looks.h"

namespace scenes::court {
namespace {

constexpr engine::vec4 kGlass{0.82f, 0.92f, 1, 0.35f};
// The colliders stop short of the cell's edges, so neighbours do not start in contact and the
// burst alone sets them apart; the meshes fill the cells, so the board looks whole at first.
constexpr float kColliderFill = 0.9f;
// Clearance between the board's face and the shards: a shard that starts inside the board's
// collider is pushed out at many times the burst's speed and is gone from view at once.
constexpr float kFaceGap = 0.005f;
// Light enough that one step of the burst's force throws a shard several metres per second.
constexpr float kShardMass = 1.0f;
// Broken glass hardly bounces.
constexpr float kShardRestitution = 0.2f;

void addShard(engine::GameObject& fragments, int index, const engine::vec3& position,
              const engine::vec3& cell) {
  engine::GameObject& shard = fragments.scene().create("shard" + std::to_string(index), &fragments);
  shard.transform().setLocalPosition(position);
  auto& collider = shard.addComponent<engine::BoxCollider>();
  collider.size = cell * kColliderFill;
  collider.restitution = kShardRestitution;
  shard.addComponent<engine::Rigidbody>().mass = kShardMass;
  auto& glass = addMesh(shard, engine::MeshKind::Shard, cell, kGlass);
  glass.material->transparent = true;
  glass.material->smoothness = 0.9f;
}

}  // namespace

engine::Prefab backboardFragments(const engine::vec3& boardSize) {
  return {"backboardFragments", [boardSize](engine::GameObject& root) {
            // Laid out at the size that GoalBoard's copy scale blows up to the real board.
            const engine::vec3 board = boardSize / game::GoalBoard::kShatteredScale;
            const engine::vec3 cell{board.x / kShardColumns, board.y / kShardRows, board.z};
            const float layer = -(board.z + kFaceGap / game::GoalBoard::kShatteredScale);
            engine::GameObject& fragments = root.scene().create("fragments", &root);
            for (int row = 0; row < kShardRows; ++row) {
              for (int column = 0; column < kShardColumns; ++column) {
                const engine::vec3 centre{
                    (static_cast<float>(column) + 0.5f) * cell.x - board.x * 0.5f,
                    (static_cast<float>(row) + 0.5f) * cell.y - board.y * 0.5f, layer};
                addShard(fragments, row * kShardColumns + column, centre, cell);
              }
            }
          }};
}

}  // namespace scenes::court
