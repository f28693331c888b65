#include "app/bootstrap.h"

#include <cstdlib>

#include "engine/app/app.h"
#include "scenes/registry.h"

namespace hoops {

Game::Game(const LaunchOptions& options)
    : app_(std::make_unique<engine::App>(
          engine::AppOptions{options.dataDir, options.seed, options.screen})) {
  scenes::registerAll(*app_);
}

Game::~Game() = default;

bool Game::open(const std::string& scene) { return scenes::open(*app_, scene); }

void Game::frame(float dt) { app_->frame(dt); }

void Game::deliverHostAnswer(const std::string& callback, const std::string& message) {
  app_->hostMessages().post({"ADManager", callback, message});
}

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "hoops";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "hoops";
  }
  return std::filesystem::current_path() / "hoops-data";
}

}  // namespace hoops
