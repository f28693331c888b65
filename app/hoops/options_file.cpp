/*
 * Finds, loads and replaces the player's options on disk, leaving the JSON itself to
 * parsePlayerOptions and playerOptionsJson. Loading falls back to defaults rather than failing,
 * while saving reports its failure to the caller.
 */
#include "app/hoops/options_file.h"

#include <fstream>
#include <system_error>
#include <variant>

#include "app/hoops/user_dirs.h"
#include "app/text_file.h"
#include "engine/events/log.h"

namespace hoops {
namespace {

constexpr std::size_t kMaxOptionsBytes = 64 * 1024;

}  // namespace

std::filesystem::path defaultOptionsFile() {
  // An empty path is passed on as it is; joining it would give a bare "options.json" in the
  // working directory.
  const std::filesystem::path settings = defaultSettingsFile();
  return settings.empty() ? settings : settings.parent_path() / "options.json";
}

PlayerOptions loadPlayerOptions(const std::filesystem::path& file) {
  std::error_code ec;
  // An error while looking also counts as no file, so it gives the defaults without a warning.
  if (!std::filesystem::exists(file, ec)) return {};
  auto read = readTextFile(file, kMaxOptionsBytes);
  if (const auto* problem = std::get_if<FileProblem>(&read)) {
    engine::log::warning(file.string() + ": " + problem->what + "; using the default options");
    return {};
  }
  return parsePlayerOptions(std::get<std::string>(read), file.string());
}

bool savePlayerOptions(const std::filesystem::path& file, const PlayerOptions& options,
                       std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path temp = file;
  // += adds to the name without a separator, giving "options.json.new" in the same directory, so
  // the rename stays within one file system.
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << playerOptionsJson(options);
    // Pushes buffered text out so that a failed write shows in the stream's state before it is
    // tested. The scope then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message is taken before remove(), which overwrites `ec`.
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace hoops
