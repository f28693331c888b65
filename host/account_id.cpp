/*
 * Gives a data directory a stable account id. An id already in the directory's file wins if it
 * passes the plausibility test; otherwise a hash of the absolute, normalised path makes one, which
 * is then written back. A failed write costs only a warning, since the same path yields the same
 * id next time.
 */
#include "host/account_id.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/events/log.h"

namespace host {
namespace {

constexpr const char* kFileName = "stand-in-account.txt";

bool plausible(const std::string& id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}

// FNV-1a: stable across runs and builds, unlike std::hash.
std::string derive(const std::filesystem::path& dir) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : std::filesystem::absolute(dir).lexically_normal().string()) {
    hash = (hash ^ c) * 1099511628211ull;
  }
  // Two letters, sixteen hex digits and the terminating null: 2 + 16 + 1 = 19.
  char text[19];
  std::snprintf(text, sizeof text, "vl%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::string accountId(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return "vl-guest";
  const std::filesystem::path file = dataDir / kFileName;
  std::string id;
  if (std::ifstream in(file); in && std::getline(in, id) && plausible(id)) return id;
  if (std::filesystem::exists(file)) {
    engine::log::warning("stand-in host: unreadable account file " + file.string() + " replaced");
  }
  id = derive(dataDir);
  std::ofstream out(file, std::ios::trunc);
  if (!(out << id << '\n')) {
    engine::log::warning("stand-in host: cannot write " + file.string());
  }
  return id;
}

}  // namespace host
