#pragma once

#include <filesystem>
#include <string>

namespace host {

/// The stand-in SDK's account id ("vlOpenId") for a data directory: the same on every run.
/// Kept in a file of the directory; a missing or unreadable file gets an id derived from the
/// directory's path, written back when possible. Empty directory: a fixed guest id.
std::string accountId(const std::filesystem::path& dataDir);

}  // namespace host
