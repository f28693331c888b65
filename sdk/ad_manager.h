#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "sdk/game_role_info.h"
#include "sdk/product_item.h"
#include "sdk/velora_sdk_listener.h"

/// The game's SDK listener on the scene object "ADManager": turns game requests into SDK calls
/// and the SDK's answers into game effects (login, rewarded videos, exit, channel id).
class ADManager : public velorasdk::VeloraSDKListener {
 public:
  /// The first manager created while none was alive; null before that.
  static ADManager* Instance() { return instance_.get(); }

  GameRoleInfo roleInfo;
  std::optional<std::string> roleInfoJson;
  bool isgotreward = false;
  std::vector<ProductItem> productItems;

  /// Asks the SDK to log in; the answer comes as loginCb.
  void login();
  /// Asks the SDK to exit the application (despite the name), with the role of the last login.
  void logout();
  /// Asks for a rewarded video at the game position `posstring`; the answers come as showAdCb.
  void showAD(const std::string& posstring);
  /// Opens the SDK's more-games page.
  void moregames();

  /// Becomes Instance (kept across loads) if none is alive, then registers with the SDK.
  void awake() override;
  /// Asks the SDK for the channel id.
  void start() override;
  /// The back key asks the SDK to exit (logout()).
  void update() override;

  /// Answers without an effect in the game.
  void initCb(const std::string& message) override;
  void logoutCb(const std::string& message) override;
  void floatLogoutCb(const std::string& message) override;
  void floatAccountChangeCb(const std::string& message) override;
  void payCb(const std::string& message) override;
  void checkSingleOrderCb(const std::string& message) override;
  /// Code 0: fills and reports the role record, then fades to "start".
  void loginCb(const std::string& message) override;
  /// Code 0: appends the listed products to productItems.
  void serverListCb(const std::string& message) override;
  /// Code 0: quits the application.
  void exitCb(const std::string& message) override;
  /// The rewarded video's progress: 0 earns, 3 grants or fails, 4 and 5 fail (on "LifeManager").
  void showAdCb(const std::string& message) override;
  /// Code 0: stores the channel id in the preference "channelId".
  void getChannelIdCb(const std::string& message) override;

  /// The four requests by name, then the eleven answers.
  const engine::OperationTable& operations() const override;

  /// The role's creation time from seconds since 1970-01-01 00:00:00 local time (fraction
  /// included): rounded to nearest, halves to even, as decimal text ("2.5" gives "2").
  static std::string roleCTimeOf(double secondsSinceEpoch);

 private:
  void callLifeManager(std::string_view operation);

  static engine::Handle<ADManager> instance_;
};
