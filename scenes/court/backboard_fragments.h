#pragma once

#include "engine/math/math.h"
#include "engine/scene/prefab.h"

namespace scenes::court {

/// Columns and rows of glass shards in the shattered board.
inline constexpr int kShardColumns = 8;
inline constexpr int kShardRows = 4;

/// Template of the shattered backboard for GoalBoard::fragments: a root with a child
/// "fragments" whose kShardColumns × kShardRows children are glass shards (box collider, rigid
/// body, transparent shard mesh), in rows from the bottom left. At GoalBoard's copy scale they
/// tile a board of `boardSize` metres centred on the copy's origin, as a layer as thick as the
/// board lying just clear of its -z face (the side the shots come from).
engine::Prefab backboardFragments(const engine::vec3& boardSize);

}  // namespace scenes::court
