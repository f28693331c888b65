#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// The first `limit` bytes of `file` (all of it by default); empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file, std::size_t limit = std::string::npos);

}  // namespace engine
