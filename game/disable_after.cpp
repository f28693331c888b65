/*
 * Each activation schedules a call by name, listed in the operation table, that switches the
 * object off again.
 */
#include "game/disable_after.h"

#include "engine/core/game_object.h"

namespace game {

const engine::OperationTable& DisableAfter::operations() const {
  static const engine::OperationTable table{HOOPS_OP(DisableAfter, disableit)};
  return table;
}

void DisableAfter::onEnable() { invoke("disableit", timecount); }

void DisableAfter::disableit() { gameObject().setActive(false); }

}  // namespace game
