#include "engine/prefs/move_aside.h"

#include <array>
#include <string_view>

namespace engine {
namespace {

// A leftover log beside a fresh file would be replayed into it, so the logs travel with the file.
constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};
constexpr int kMaxAsideCopies = 1000;

bool present(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error) {
  std::filesystem::path aside;
  for (int n = 1; n <= kMaxAsideCopies && aside.empty(); ++n) {
    const std::filesystem::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
    if (!present(candidate)) aside = candidate;
  }
  if (aside.empty()) {
    error = "every name up to " +
            withSuffix(file, ".corrupt-" + std::to_string(kMaxAsideCopies)).string() + " is taken";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = "cannot rename it to " + aside.string() + ": " + ec.message();
    return std::nullopt;
  }
  for (std::string_view suffix : kCompanions) {
    const std::filesystem::path companion = withSuffix(file, suffix);
    if (!present(companion)) continue;
    std::filesystem::rename(companion, withSuffix(aside, suffix), ec);
    if (ec) {
      error = "moved it to " + aside.string() + " but cannot move " + companion.string() + ": " +
              ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace engine
