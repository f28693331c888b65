#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Renames `file`, and the SQLite log files beside it, to the first free "<file>.corrupt-<n>"
/// (n from 1) so that a fresh file can take its place; nothing is ever deleted. Returns the new
/// path, or nullopt with `error` set when the file could not be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error);

/// Copies `file` to the first free "<file>.corrupt-<n>", unless the newest such copy already
/// holds the same bytes (a fault met again at every start is kept once). Returns the copy's path,
/// or nullopt with `error` set.
std::optional<std::filesystem::path> copyAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace engine
