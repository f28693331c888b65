#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

namespace hoops {

/// Why a text file could not be read, as a short phrase ("no such file", "a directory", ...).
struct FileProblem {
  std::string what;
};

/// The whole content of a text file of at most `limit` bytes, without a leading UTF-8
/// byte-order mark. Anything that is not a readable regular file of that size is a problem:
/// missing, a directory, a FIFO, a device or a socket (never waited on), unreadable, or larger.
std::variant<std::string, FileProblem> readTextFile(const std::filesystem::path& file,
                                                    std::size_t limit);

}  // namespace hoops
