#include "app/bootstrap.h"

#include "engine/app/app.h"
#include "engine/bridge/java_bridge.h"
#include "host/stand_in_host.h"
#include "scenes/registry.h"
#include "sdk/message_filter.h"
#include "shell/storage_notice.h"

namespace hoops {

void startUp(engine::App& app, const Settings& settings) {
  scenes::registerAll(app);
  shell::StorageNotice::create(app.keptScene());  // every scene shows faults of the record
  shell::setLinkSettings(settings.links);
  velorasdk::installMessageFilter(app);
}

Game::Game(const LaunchOptions& options)
    : app_(std::make_unique<engine::App>(
          engine::AppOptions{options.dataDir, options.seed, options.screen})) {
  startUp(*app_, options.settings);
  host::StandInHostConfig hostConfig = options.settings.host;
  if (hostConfig.dataDir.empty()) hostConfig.dataDir = options.dataDir;
  host_ = &host::installStandInHost(*app_, std::move(hostConfig));
}

Game::~Game() {
  // The bridge answers into the app's queue; it goes first.
  engine::setJavaBridge(nullptr);
  host_ = nullptr;
}

bool Game::open(const std::string& scene) { return scenes::open(*app_, scene); }

void Game::frame(float dt) {
  // What the host has due by the end of this frame arrives in its message phase.
  host_->tick(app_->time().unscaledTime() + dt);
  app_->frame(dt);
}

void Game::deliverHostAnswer(const std::string& callback, const std::string& message) {
  host_->answer(callback, message);
}

}  // namespace hoops
