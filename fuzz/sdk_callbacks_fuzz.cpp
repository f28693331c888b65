// Feeds arbitrary bytes to every SDK listener callback through the host's message path.
// Input: one selector byte, then the message text.
//   low nibble 0..10: the listener operation in slot order; 11..15: names the host may not reach
//   bit 0x80: address the message to "LifeManager" instead of the registered "ADManager"
//   bit 0x40: call the operation on the manager directly, bypassing the message filter
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/bridge/java_bridge.h"
#include "engine/events/events.h"
#include "host/stand_in_host.h"
#include "sdk/ad_manager.h"
#include "sdk/message_filter.h"

namespace {

constexpr std::array<std::string_view, 16> kMethods{"initCb",
                                                    "loginCb",
                                                    "logoutCb",
                                                    "floatLogoutCb",
                                                    "floatAccountChangeCb",
                                                    "payCb",
                                                    "serverListCb",
                                                    "checkSingleOrderCb",
                                                    "exitCb",
                                                    "showAdCb",
                                                    "getChannelIdCb",
                                                    "login",
                                                    "logout",
                                                    "showAD",
                                                    "moregames",
                                                    "addlife"};

// The reward outcomes land here; what the real lives manager does with them is not the SDK's.
class LifeManagerStandIn : public engine::Component {
 public:
  void addlife() {}
  void addlifefail() {}
  const engine::OperationTable& operations() const override {
    static const engine::OperationTable table{HOOPS_OP(LifeManagerStandIn, addlife),
                                              HOOPS_OP(LifeManagerStandIn, addlifefail)};
    return table;
  }
};

// Log lines become events; dropping them keeps stderr quiet and the fuzzer fast.
class DiscardSink : public engine::EventSink {
 public:
  void onEvent(double, std::int64_t, std::string_view, const nlohmann::json&) override {}
};

struct Harness {
  Harness() {
    app.events().addSink(&sink);
    host::StandInHostConfig config;
    config.automatic = false;  // the fuzzer is the host's only voice
    host::installStandInHost(app, config);
    velorasdk::installMessageFilter(app);
    const auto scene = [](engine::Scene& s) {
      s.create("ADManager").addComponent<ADManager>();
      s.create("LifeManager").addComponent<LifeManagerStandIn>();
    };
    app.registerScene("login", scene);
    app.registerScene("start", scene);
    app.loadSceneNow("login");
    app.frame(1.0f / 60.0f);
  }

  DiscardSink sink;
  engine::App app;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness* harness = new Harness();  // one app for the whole run, like the game's
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::string method(kMethods[selector & 0x0F]);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::App& app = harness->app;
  ADManager* manager = ADManager::Instance();
  if (selector & 0x40) {
    manager->call(method, text);
  } else {
    app.hostMessages().post({selector & 0x80 ? "LifeManager" : "ADManager", method, text});
  }
  app.frame(1.0f / 60.0f);
  // The product list only ever grows; a long run would otherwise measure memory, not bugs.
  manager->productItems.clear();
  return 0;
}
