/*
 * Sets a damaged file aside under a numbered name, by renaming or by copying. Both ways first look
 * for the lowest free number. moveAside then renames the file and its companion logs, while
 * copyAside leaves the original in place and reuses the newest copy if its bytes match. Failures
 * come back as an empty result with the reason in error.
 */
#include "engine/prefs/move_aside.h"

#include <array>
#include <string_view>

#include "engine/prefs/file_bytes.h"

namespace engine {
namespace {

// A leftover log beside a fresh file would be replayed into it, so the logs travel with the file.
constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};
constexpr int kMaxAsideCopies = 1000;

bool present(const std::filesystem::path& p) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as a taken name.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += suffix;
  return out;
}

std::filesystem::path asideName(const std::filesystem::path& file, int n) {
  return withSuffix(file, ".corrupt-" + std::to_string(n));
}

// The first free aside name, and the one before it (empty when there is none).
struct AsideNames {
  std::filesystem::path free;
  std::filesystem::path newest;
};

std::optional<AsideNames> asideNames(const std::filesystem::path& file, std::string& error) {
  AsideNames names;
  // The search stops at the first gap: with copies 1 and 2 present, free is number 3 and newest is
  // number 2.
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    const std::filesystem::path candidate = asideName(file, n);
    if (!present(candidate)) {
      names.free = candidate;
      return names;
    }
    names.newest = candidate;
  }
  error = "every name up to " + asideName(file, kMaxAsideCopies).string() + " is taken";
  return std::nullopt;
}

bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // A failed file_size returns the largest value, so one failure makes the sizes differ; if both
  // fail they are equal, and ec catches it.
  if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec) return false;
  return fileBytes(a) == fileBytes(b);
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error) {
  const auto names = asideNames(file, error);
  if (!names) return std::nullopt;
  const std::filesystem::path& aside = names->free;
  std::error_code ec;
  // The main file goes first: if this fails, the logs are still beside it.
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = "cannot rename it to " + aside.string() + ": " + ec.message();
    return std::nullopt;
  }
  for (std::string_view suffix : kCompanions) {
    const std::filesystem::path companion = withSuffix(file, suffix);
    if (!present(companion)) continue;
    // SQLite finds a log by the database's name plus the suffix, so "x-wal" becomes
    // "x.corrupt-1-wal" and still belongs to its file.
    std::filesystem::rename(companion, withSuffix(aside, suffix), ec);
    if (ec) {
      error = "moved it to " + aside.string() + " but cannot move " + companion.string() + ": " +
              ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

std::optional<std::filesystem::path> copyAside(const std::filesystem::path& file,
                                               std::string& error) {
  const auto names = asideNames(file, error);
  if (!names) return std::nullopt;
  // Only the newest copy is compared; an older identical one does not prevent another copy.
  if (!names->newest.empty() && sameBytes(file, names->newest)) return names->newest;
  std::error_code ec;
  std::filesystem::copy_file(file, names->free, ec);
  if (ec) {
    error = "cannot copy it to " + names->free.string() + ": " + ec.message();
    std::filesystem::remove(names->free, ec);  // a partial copy on a full disk helps nobody
    return std::nullopt;
  }
  return names->free;
}

}  // namespace engine
