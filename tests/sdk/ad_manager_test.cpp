/*
 * Drives the SDK manager from both sides: requests and key presses are checked as calls recorded
 * by a fake Java bridge, and host answers are posted as messages that a later frame hands to the
 * manager's callbacks. The effects are then read from the manager's public fields, the stored
 * preferences, the scene events, the error log and the calls made on a recording lives manager.
 * Most tests share one fixture that starts in the "login" scene with the start-up calls already
 * cleared, so call counts begin at zero. Tables of malformed answers and of reward code sequences
 * cover the callbacks' branches.
 */
#include "sdk/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "sdk/message_filter.h"
#include "tests/sdk/recording_life_manager.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using nlohmann::json;
using testing_support::RecordingLifeManager;

constexpr float kFrame = 1.0f / 60.0f;

// Scenes "login" (the manager and a lives manager), "start" (a lives manager only), "bare"
// (nothing) and "second" (another manager).
class ADManagerTest : public testing_support::SdkFixture {
 protected:
  // Leaves each test with a manager that has finished its start-up. The frame has to run before
  // the lists are cleared, because the manager asks for the channel only on its first frame;
  // cleared earlier, that request would turn up among the calls a test counts.
  void SetUp() override {
    SdkFixture::SetUp();
    velorasdk::installMessageFilter(app());
    app().registerScene("login", [this](engine::Scene& s) {
      s.create("ADManager").addComponent<ADManager>();
      // Every recorder writes into the same list, so the calls are seen whichever scene's lives
      // manager received them.
      s.create("LifeManager").addComponent<RecordingLifeManager>(lifeCalls_);
    });
    app().registerScene("start", [this](engine::Scene& s) {
      s.create("LifeManager").addComponent<RecordingLifeManager>(lifeCalls_);
    });
    app().registerScene("bare", [](engine::Scene&) {});
    app().registerScene("second",
                        [](engine::Scene& s) { s.create("ADManager").addComponent<ADManager>(); });
    app().loadSceneNow("login");
    manager_ = ADManager::Instance();
    frames(1);
    bridge_->calls.clear();
    events_.entries.clear();
  }

  /// Delivers an answer the way the host does, then runs the frame that hands it over.
  void answer(const std::string& method, const std::string& message) {
    // Posting only queues the message. Without the frame the callback would not have run when the
    // test looks at its effects.
    app().hostMessages().post({"ADManager", method, message});
    frames(1);
  }
  // Keeps "never stored" apart from an empty stored text, which getString with an empty default
  // could not do.
  std::optional<std::string> storedChannelId() const {
    if (!app_->prefs().hasKey("channelId")) return std::nullopt;
    return app_->prefs().getString("channelId", "");
  }
  // Names of the scenes loaded since the events were last cleared, oldest first; the load of
  // "login" in SetUp is not among them.
  std::vector<std::string> sceneLoads() const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("scene")) out.push_back(e["name"]);
    return out;
  }

  std::vector<std::string> lifeCalls_;
  // Stays usable after a scene load, because the first manager is kept across loads.
  ADManager* manager_ = nullptr;
};

// "bare" creates no objects, so a manager found after the load can only be the one carried over.
TEST_F(ADManagerTest, TheFirstManagerSurvivesSceneLoads) {
  ASSERT_NE(manager_, nullptr);
  EXPECT_EQ(manager_->gameObject().name(), "ADManager");
  app().loadScene("bare");
  frames(1);
  EXPECT_EQ(ADManager::Instance(), manager_);
  EXPECT_EQ(app().find("ADManager"), &manager_->gameObject());
}

// Builds its own app instead of using the fixture, whose SetUp clears exactly the start-up calls
// that are checked here.
TEST(ADManagerCreationTest, RegistersOnCreationAndAsksForTheChannelOnTheFirstFrame) {
  testing_support::RecordingSink sink;
  engine::App app;
  app.events().addSink(&sink);
  auto bridge = std::make_unique<testing_support::RecordingBridge>();
  // Taken before the bridge is handed over. Moving the unique_ptr does not move the bridge itself,
  // so the reference holds until the bridge is replaced at the end.
  auto& calls = bridge->calls;
  engine::setJavaBridge(std::move(bridge));
  app.registerScene("login",
                    [](engine::Scene& s) { s.create("ADManager").addComponent<ADManager>(); });
  app.registerScene("second",
                    [](engine::Scene& s) { s.create("ADManager").addComponent<ADManager>(); });

  app.loadSceneNow("login");
  // No frame has run yet, so the registration must have happened during the load itself.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "setEngineObjectName");
  EXPECT_EQ(calls[0].args, json{"ADManager"});
  app.frame(kFrame);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].method, "getChannelId");
  ADManager* first = ADManager::Instance();

  // A later manager registers and asks again, but stays a plain scene component.
  app.loadScene("second");
  app.frame(kFrame);
  // Together the two frames cover the scene change and the new manager's own first frame, in which
  // it asks for the channel.
  app.frame(kFrame);
  EXPECT_EQ(ADManager::Instance(), first);
  std::vector<std::string> methods;
  for (const auto& c : calls) methods.push_back(c.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"setEngineObjectName", "getChannelId",
                                               "setEngineObjectName", "getChannelId"}));
  // Counts components over all objects of the app, the kept one included: the first manager and
  // the one from "second".
  int managers = 0;
  app.forEachObject(
      [&](engine::GameObject& o) { managers += o.getComponent<ADManager>() ? 1 : 0; });
  EXPECT_EQ(managers, 2);
  app.loadScene("second");
  app.frame(kFrame);
  managers = 0;
  app.forEachObject(
      [&](engine::GameObject& o) { managers += o.getComponent<ADManager>() ? 1 : 0; });
  EXPECT_EQ(managers, 2) << "the kept first one and the new scene's one; the old second is gone";

  // The bridge is global to the process, so it is removed here to keep it out of later tests.
  engine::setJavaBridge(nullptr);
}

TEST_F(ADManagerTest, RequestsGoToTheFacade) {
  manager_->login();
  manager_->showAD("pos_1");
  manager_->moregames();
  ASSERT_EQ(bridge_->calls.size(), 3u);
  EXPECT_EQ(bridge_->calls[0].method, "SDK_Login");
  EXPECT_EQ(bridge_->calls[1].method, "showAd");
  // The manager adds the ad type "rewardAD" itself; callers pass only the position.
  EXPECT_EQ(bridge_->calls[1].args, (json{"rewardAD", "pos_1"}));
  EXPECT_EQ(bridge_->calls[2].method, "jumpLeisureSubject");
}

TEST_F(ADManagerTest, TheBackKeySendsExitOncePerPressWithTheRoleOfTheLastLogin) {
  app().input().back();
  // Three frames after a single press show that the press is used up by the first one and not sent
  // again.
  frames(3);
  ASSERT_EQ(bridge_->calls.size(), 1u);
  EXPECT_EQ(bridge_->calls[0].method, "SDK_Exit");
  EXPECT_EQ(bridge_->calls[0].args, json{nullptr}) << "no login yet: an absent text";

  answer("loginCb", R"({"code":0,"data":{"vlOpenId":"u1"}})");
  app().input().back();
  frames(1);
  // Three calls by now: the first exit, the role report caused by the login, and the second exit
  // at index 2.
  ASSERT_EQ(bridge_->calls.size(), 3u);
  EXPECT_EQ(bridge_->calls[2].method, "SDK_Exit");
  EXPECT_EQ(bridge_->calls[2].args, json{*manager_->roleInfoJson});
}

TEST_F(ADManagerTest, ASuccessfulLoginReportsTheRoleAndFadesToStart) {
  // One minute and forty seconds after the epoch is second 100. The 24 frames and the answer's own
  // frame add about 0.42 s, which rounds back down to "100".
  app().clock().setFixed({1970, 1, 1, 0, 1, 40});
  frames(24);  // 0.4 s

  answer("loginCb", R"({"code":0,"msg":"ok","data":{"vlOpenId":"u-无1","other":5}})");

  const GameRoleInfo& r = manager_->roleInfo;
  EXPECT_EQ(r.roleId, "u-无1");
  EXPECT_EQ(r.roleName, "u-无1");
  EXPECT_EQ(r.roleCTime, "100");
  const std::string expected =
      R"({"roleId":"u-\u65E01","roleName":"u-\u65E01","userLevel":"1","roleCTime":"100",)"
      R"("gameServerId":"0","gameServerName":"0","vipLevel":"0","balance":"0","partyName":"\u65E0"})";
  EXPECT_EQ(manager_->roleInfoJson, expected);
  ASSERT_EQ(bridge_->calls.size(), 1u);
  EXPECT_EQ(bridge_->calls[0].method, "SDK_GameRoleLogin");
  EXPECT_EQ(bridge_->calls[0].args, json{expected});
  EXPECT_EQ(logs("info"),
            std::vector<std::string>{"VeloraImp - GameRoleLogin(): gameUserInfoJson=" + expected});
  EXPECT_TRUE(logs("error").empty());

  // The fade out takes one second, 60 frames, and the extra frame lets the scene change happen.
  frames(61);
  EXPECT_EQ(sceneLoads(), std::vector<std::string>{"start"});
  EXPECT_EQ(app().activeScene().name(), "start");
  EXPECT_EQ(ADManager::Instance(), manager_);
}

TEST_F(ADManagerTest, ALoginFadesToStartEvenFromStartAndALaterOneOverwritesTheRole) {
  app().loadScene("start");
  frames(1);
  // Drops the event of the load just made, so that both entries expected below come from logins.
  events_.entries.clear();
  answer("loginCb", R"({"code":0,"data":{"vlOpenId":"first"}})");
  // Out and back in take 120 frames; the ten spare ones make sure the first fade is over before
  // the next login starts another.
  frames(130);  // one second out, one second back in
  answer("loginCb", R"({"code":0,"data":{"vlOpenId":"second"}})");
  frames(130);
  EXPECT_EQ(sceneLoads(), (std::vector<std::string>{"start", "start"}));
  EXPECT_EQ(manager_->roleInfo.roleId, "second");
  // rfind with position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(manager_->roleInfoJson->rfind(R"({"roleId":"second",)", 0), 0u);
}

// A half goes to the even neighbour: 2.5 gives 2 while 3.5 gives 4. Rounding halves up would turn
// the last value into 1766448001.
TEST(RoleCTimeTest, RoundsHalvesToEven) {
  EXPECT_EQ(ADManager::roleCTimeOf(2.5), "2");
  EXPECT_EQ(ADManager::roleCTimeOf(3.5), "4");
  EXPECT_EQ(ADManager::roleCTimeOf(100.4), "100");
  EXPECT_EQ(ADManager::roleCTimeOf(100.6), "101");
  EXPECT_EQ(ADManager::roleCTimeOf(1766448000.5), "1766448000");
}

TEST_F(ADManagerTest, TheRoleTimeComesFromTheLocalClockWithItsFraction) {
  // 150 frames are 2.5 s and 210 are 3.5 s, so both land on a half. The second pair also shows
  // that the answer's own frame counts: 209 frames would be 3.48 s and give "3".
  for (const auto& [frames60, expected] : {std::pair{150, "2"}, std::pair{210, "4"}}) {
    app().clock().setFixed({1970, 1, 1, 0, 0, 0});
    frames(frames60 - 1);  // the answer's own frame is the last one
    answer("loginCb", R"({"code":0,"data":{"vlOpenId":"u"}})");
    EXPECT_EQ(manager_->roleInfo.roleCTime, expected) << frames60 << " frames";
  }
}

TEST(RoleJsonTest, EscapesLikeTheHostExpects) {
  GameRoleInfo info;
  info.roleId = "q\"b\\s/\b\f\n\r\t\x01\x7f~é𝄞";
  info.partyName = "无";
  const std::string text = info.toJson();
  EXPECT_EQ(text,
            R"({"roleId":"q\"b\\s/\b\f\n\r\t\u0001\u007F~\u00E9\uD834\uDD1E","roleName":"",)"
            R"("userLevel":"","roleCTime":"","gameServerId":"","gameServerName":"","vipLevel":"",)"
            R"("balance":"","partyName":"\u65E0"})");
  // Still JSON, and it reads back to the same texts.
  const auto parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["roleId"], info.roleId);
  EXPECT_EQ(parsed["partyName"], "无");
}

TEST(RoleJsonTest, MalformedUtf8GoesOutAsReplacementCharacters) {
  GameRoleInfo info;
  // 0xFF can never occur in UTF-8, and 0xC3 opens a two-byte sequence that the text ends before
  // completing. Each becomes one U+FFFD.
  info.roleId = "a\xff\xc3";
  EXPECT_EQ(info.toJson().rfind(R"({"roleId":"a\uFFFD\uFFFD",)", 0), 0u);
}

// One answer that must change nothing. The name is also the suffix of the test's name, so it may
// hold only letters, digits and underscores.
struct MalformedCase {
  const char* name;
  const char* callback;
  const char* message;
  std::optional<std::string> error;  ///< the logged error; none for an ignored answer
};

// Test names already say which case runs; this keeps gtest from dumping the case's bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedAnswerTest : public ADManagerTest,
                            public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedAnswerTest, StopsTheCallbackWithALoggedErrorAndNoEffect) {
  const MalformedCase& c = GetParam();
  // Set beforehand so that a callback which wrongly clears the mark is noticed; a false mark would
  // hide that.
  manager_->isgotreward = true;
  answer(c.callback, c.message);
  // 1.5 s is longer than the one-second fade out, so a login accepted by mistake would have loaded
  // "start" by the time the scenes are checked.
  frames(90);

  std::vector<std::string> expectedErrors;
  if (c.error) expectedErrors.push_back(*c.error);
  // Compares the whole list, so a second error for the same answer fails as well.
  EXPECT_EQ(logs("error"), expectedErrors);
  EXPECT_TRUE(bridge_->calls.empty());
  EXPECT_FALSE(manager_->roleInfoJson);
  EXPECT_TRUE(manager_->productItems.empty());
  EXPECT_FALSE(storedChannelId());
  EXPECT_FALSE(app().quitRequested());
  EXPECT_TRUE(sceneLoads().empty());
  EXPECT_TRUE(lifeCalls_.empty());
  EXPECT_TRUE(manager_->isgotreward);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MalformedAnswerTest,
    ::testing::Values(
        MalformedCase{"loginNotJson", "loginCb", "{code:0}",
                      "loginCb: message is not JSON (syntax error at byte 2)"},
        MalformedCase{"loginEmpty", "loginCb", "",
                      "loginCb: message is not JSON (syntax error at byte 1)"},
        MalformedCase{"loginArray", "loginCb", "[0]",
                      "loginCb: cannot read \"code\": the value is not an object"},
        MalformedCase{"loginNoCode", "loginCb", "{}", "loginCb: member \"code\" is missing"},
        MalformedCase{"loginCodeText", "loginCb", R"({"code":"0","data":{"vlOpenId":"u"}})",
                      "loginCb: member \"code\" is not an integer"},
        MalformedCase{"loginCodeFloat", "loginCb", R"({"code":0.0,"data":{"vlOpenId":"u"}})",
                      "loginCb: member \"code\" is not an integer"},
        MalformedCase{"loginNoData", "loginCb", R"({"code":0})",
                      "loginCb: member \"data\" is missing"},
        MalformedCase{"loginDataText", "loginCb", R"({"code":0,"data":"{\"vlOpenId\":\"u\"}"})",
                      "loginCb: member \"data\" is not an object"},
        MalformedCase{"loginIdNumber", "loginCb", R"({"code":0,"data":{"vlOpenId":7}})",
                      "loginCb: member \"vlOpenId\" is not a string"},
        MalformedCase{"loginFailed", "loginCb", R"({"code":1,"data":{"vlOpenId":"u"}})",
                      std::nullopt},
        MalformedCase{"channelDataObject", "getChannelIdCb",
                      R"({"code":0,"data":{"channelId":"c"}})",
                      "getChannelIdCb: member \"data\" is not a string"},
        MalformedCase{"channelInnerNotJson", "getChannelIdCb", R"({"code":0,"data":"channel"})",
                      "getChannelIdCb: message is not JSON (syntax error at byte 1)"},
        MalformedCase{"channelIdNumber", "getChannelIdCb",
                      R"({"code":0,"data":"{\"channelId\":7}"})",
                      "getChannelIdCb: member \"channelId\" is not a string"},
        MalformedCase{"channelFailed", "getChannelIdCb",
                      R"({"code":2,"data":"{\"channelId\":\"c\"}"})", std::nullopt},
        MalformedCase{"exitCodeText", "exitCb", R"({"code":"0"})",
                      "exitCb: member \"code\" is not an integer"},
        MalformedCase{"exitRefused", "exitCb", R"({"code":1})", std::nullopt},
        MalformedCase{"rewardCodeText", "showAdCb", R"({"code":"3"})",
                      "showAdCb: member \"code\" is not an integer"},
        MalformedCase{"rewardHugeNumber", "showAdCb", R"({"code":1e999})",
                      "showAdCb: message is not JSON (a number is out of range)"},
        MalformedCase{"rewardNotJson", "showAdCb", "\xff\xfe",
                      "showAdCb: message is not JSON (syntax error at byte 1)"},
        MalformedCase{"serverListNotArray", "serverListCb",
                      R"({"code":0,"data":{"GameExchangeInfo":{}}})",
                      "serverListCb: member \"GameExchangeInfo\" is not an array"},
        MalformedCase{"serverListFailed", "serverListCb", R"({"code":-1})", std::nullopt},
        MalformedCase{"ignoredCallback", "payCb", "not even JSON", std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// Items are added one by one as they are read, so a bad one stops its answer but does not take
// back those before it, nor those of earlier answers.
TEST_F(ADManagerTest, TheServerListAppendsProductsInOrderUntilABadPrice) {
  answer("serverListCb", R"({"code":0,"data":{"GameExchangeInfo":[]}})");
  EXPECT_TRUE(manager_->productItems.empty());

  answer("serverListCb", R"({"code":0,"data":{"GameExchangeInfo":[
      {"GameProductId":"p1","PriceName":"金币","Price":"600","x":1},
      {"GameProductId":"p2","PriceName":"钻石","Price":"-2147483648"}]}})");
  // p3 is kept, p4 fails because "12a" has a character left after the digits, and p5 is not
  // reached although its price is fine.
  answer("serverListCb", R"({"code":0,"data":{"GameExchangeInfo":[
      {"GameProductId":"p3","PriceName":"a","Price":"12"},
      {"GameProductId":"p4","PriceName":"b","Price":"12a"},
      {"GameProductId":"p5","PriceName":"c","Price":"5"}]}})");
  // One more than the largest 32-bit value, while the smallest, -2147483648, was accepted above.
  answer("serverListCb", R"({"code":0,"data":{"GameExchangeInfo":[
      {"GameProductId":"p6","PriceName":"d","Price":"2147483648"}]}})");
  answer("serverListCb",
         R"({"code":0,"data":{"GameExchangeInfo":[{"GameProductId":"p7","Price":"1"}]}})");

  // p1 and p2 from the second answer and p3 from the third; the last two answers add nothing.
  ASSERT_EQ(manager_->productItems.size(), 3u);
  EXPECT_EQ(manager_->productItems[0].pid, "p1");
  EXPECT_EQ(manager_->productItems[0].name, "金币");
  EXPECT_EQ(manager_->productItems[0].price, 600);
  EXPECT_EQ(manager_->productItems[1].price, INT32_MIN);
  EXPECT_EQ(manager_->productItems[2].pid, "p3");
  EXPECT_EQ(logs("error"), (std::vector<std::string>{
                               "serverListCb: member \"Price\" is not a 32-bit decimal integer",
                               "serverListCb: member \"Price\" is not a 32-bit decimal integer",
                               "serverListCb: member \"PriceName\" is missing"}));
}

TEST_F(ADManagerTest, TheChannelIdIsStored) {
  // The host sends the data as a string that itself holds JSON, hence the escaped quotes.
  answer("getChannelIdCb", R"({"code":0,"data":"{\"channelId\":\"2031505701\"}"})");
  EXPECT_EQ(storedChannelId(), "2031505701");
}

TEST_F(ADManagerTest, ExitCodeZeroQuits) {
  // Only the request to quit is checked. The refusing answer, code 1, is among the malformed
  // cases, where no quit may be requested.
  answer("exitCb", R"({"code":0})");
  EXPECT_TRUE(app().quitRequested());
}

// One sequence of video codes together with what the lives manager must have been told by its end,
// in order.
struct RewardCase {
  const char* name;
  std::vector<std::string> steps;  ///< codes as the host sends them; "ad" is a new video request
  std::vector<std::string> lifeCalls;
  bool rewardPending;  ///< isgotreward at the end
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardTest : public ADManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, FollowsTheCodesOfTheVideo) {
  const RewardCase& c = GetParam();
  for (const std::string& step : c.steps) {
    if (step == "ad") {
      // A new request is made without any code from the host, to see whether asking alone changes
      // the mark.
      manager_->showAD("pos_2");
    } else {
      answer("showAdCb", "{\"code\":" + step + "}");
    }
  }
  // Compared only after the last step, so the order of the calls counts but not which step caused
  // them.
  EXPECT_EQ(lifeCalls_, c.lifeCalls);
  EXPECT_EQ(manager_->isgotreward, c.rewardPending);
  EXPECT_TRUE(logs("error").empty());
}

// Code 0 sets the mark. Code 3 calls addlife if the mark is set and addlifefail if not, and clears
// it either way, so "0, 3, 3" gives addlife and then addlifefail. Codes 4 and 5 call addlifefail
// but leave the mark, which is why a close after "0, 4" still gives addlife. A new video request
// leaves it too. The codes 1, 2, 6 and -1 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RewardTest,
    ::testing::Values(
        RewardCase{"earnedThenClosed", {"0", "3"}, {"addlife"}, false},
        RewardCase{"aSecondCloseFails", {"0", "3", "3"}, {"addlife", "addlifefail"}, false},
        RewardCase{"closedWithoutReward", {"3"}, {"addlifefail"}, false},
        RewardCase{"failedThenClosed", {"0", "4", "3"}, {"addlifefail", "addlife"}, false},
        RewardCase{"failed5KeepsTheMark", {"0", "5"}, {"addlifefail"}, true},
        RewardCase{"theMarkCarriesToTheNextVideo", {"0", "ad", "3"}, {"addlife"}, false},
        RewardCase{"progressCodesDoNothing", {"1", "2"}, {}, false},
        RewardCase{"code6DoesNothing", {"6"}, {}, false},
        RewardCase{"codeMinus1DoesNothing", {"0", "-1"}, {}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The kept manager still receives answers in "bare", but there is nobody to pass the result to.
// Codes 3 and 4 must cope with that without an error, and code 3 must still clear the mark.
TEST_F(ADManagerTest, WithoutALivesManagerTheCloseOnlyClearsTheMark) {
  app().loadScene("bare");
  frames(1);
  answer("showAdCb", R"({"code":0})");
  answer("showAdCb", R"({"code":3})");
  answer("showAdCb", R"({"code":4})");
  EXPECT_TRUE(lifeCalls_.empty());
  EXPECT_FALSE(manager_->isgotreward);
  EXPECT_TRUE(logs("error").empty());
}

TEST_F(ADManagerTest, TheHostReachesOnlyTheListenerOperationsOfTheRegisteredObject) {
  // All five messages are queued before one frame delivers them in order. The first two name the
  // right object but methods that are not callbacks; the next two name an object that exists but
  // is not the registered listener.
  app().hostMessages().post({"ADManager", "login", ""});
  app().hostMessages().post({"ADManager", "showAD", "pos_1"});
  app().hostMessages().post({"LifeManager", "addlife", ""});
  app().hostMessages().post({"LifeManager", "showAdCb", R"({"code":3})"});
  app().hostMessages().post({"ADManager", "showAdCb", R"({"code":3})"});
  frames(1);

  EXPECT_TRUE(bridge_->calls.empty());
  // The accepted close finds no mark set, so it reports a failure; addlife, posted directly to the
  // lives manager, never ran.
  EXPECT_EQ(lifeCalls_, std::vector<std::string>{"addlifefail"}) << "only the last one got through";
  // One error per dropped message, in posting order. The third message is wrong in both object and
  // method, and its error names the object, so that check comes first.
  EXPECT_EQ(
      logs("error"),
      (std::vector<std::string>{
          "host message to 'login', which is not an SDK listener operation, dropped",
          "host message to 'showAD', which is not an SDK listener operation, dropped",
          "host message to object 'LifeManager', which is not the registered SDK listener, dropped",
          "host message to object 'LifeManager', which is not the registered SDK listener, "
          "dropped"}));
}

}  // namespace
