#pragma once

#include <cstdint>
#include <string>

/// One product of the SDK's server list.
struct ProductItem {
  std::string pid;
  std::string name;
  std::int32_t price = 0;
};
