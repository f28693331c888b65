/*
 * Reads a whole file into a string up to a size limit, or returns a short reason why it can't.
 * Missing files and directories are caught before opening to give clearer messages.
 */
#include "app/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace hoops {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Uses a larger unit only when it divides evenly: 16777216 gives "16 MiB", but 1536 stays "1536
// bytes".
std::string sizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
    return std::to_string(bytes >> 20) + " MiB";
  }
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) {
    return std::to_string(bytes >> 10) + " KiB";
  }
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::variant<std::string, FileProblem> readTextFile(const std::filesystem::path& file,
                                                    std::size_t limit) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return FileProblem{"no such file"};
  if (status.type() == std::filesystem::file_type::directory) {
    return FileProblem{"a directory, not a file"};
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                           &std::fclose);
  if (!in) return FileProblem{std::strerror(errno)};
  // Read in pieces up to one byte past the limit: a file's stated size can be wrong (devices,
  // files that grow), and only what arrives counts.
  std::string text;
  char buffer[1 << 16];
  while (text.size() <= limit) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
    text.append(buffer, n);
    // A short read means the end of the file or an error; ferror below tells them apart.
    if (n < sizeof buffer) break;
  }
  if (std::ferror(in.get())) return FileProblem{std::strerror(errno)};
  if (text.size() > limit) return FileProblem{"too large (over " + sizeText(limit) + ")"};
  // Removed after the size check, so the mark's three bytes count towards the limit.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

}  // namespace hoops
