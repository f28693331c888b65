#pragma once

#include "engine/core/component.h"

namespace shell {

/// A more-games button's action.
class MoreGames : public engine::Component {
 public:
  /// Opens the app store's page of the maker's games (a setting, see links.h).
  void getMoreGames();

  const engine::OperationTable& operations() const override;
};

}  // namespace shell
