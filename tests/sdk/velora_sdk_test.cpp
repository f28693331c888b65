/*
 * Drives the VeloraSDK singleton against a recording Java bridge and checks the traces a request
 * leaves: log lines, the recorded bridge call and the "host" event. A table of cases covers the
 * requests, one row each, through a single test body. Plain fixture tests cover listener
 * registration and the reading of the host activity. The fixture installs a bridge with an
 * activity before each test, so a test about a missing activity or bridge changes that before it
 * makes its request.
 */
#include "sdk/velora_sdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/sdk/recording_listener.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using nlohmann::json;
using velorasdk::Text;
using velorasdk::VeloraSDK;

// The JNI descriptor of one String parameter. Its closing semicolon ends the type, so descriptors
// are joined below with no separator.
constexpr const char* kString = "Ljava/lang/String;";

// One row of the request table: the call to make and the traces it must leave.
struct RequestCase {
  const char* name;
  std::function<void(VeloraSDK&)> request;
  // Absent means that no info line may appear at all. An empty string would instead expect one
  // line with no text.
  std::optional<std::string> logLine;  ///< the info line VeloraImp writes, if any
  std::string method;
  // An array with one entry per host argument, where null is an absent text and "" a text that is
  // present but empty.
  json args;
  std::string signature;
};

// Test names already say which case runs; this keeps gtest from dumping the case's bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// Joins the SDK fixture to the table, so each row runs as its own test with a newly installed
// bridge and an empty call list.
class RequestTest : public testing_support::SdkFixture,
                    public ::testing::WithParamInterface<RequestCase> {};

// The same body serves every row, so a new request needs only a new table entry. It checks the
// whole path: the log, what the bridge was asked, and the event recorded for that call.
TEST_P(RequestTest, WritesItsLogLineAndCallsTheHostMethodWithItsArguments) {
  const RequestCase& c = GetParam();
  c.request(VeloraSDK::getInstance());

  std::vector<std::string> expectedLogs;
  if (c.logLine) expectedLogs.push_back(*c.logLine);
  // Compares the full list, so a surplus info line fails just as a missing one does.
  EXPECT_EQ(logs("info"), expectedLogs);
  EXPECT_TRUE(logs("error").empty());
  // Asserts rather than expects, because the lines below index element 0 and must not run on an
  // empty list.
  ASSERT_EQ(bridge_->calls.size(), 1u);
  EXPECT_EQ(bridge_->calls[0].method, c.method);
  EXPECT_EQ(bridge_->calls[0].args, c.args);
  EXPECT_EQ(bridge_->calls[0].signature, c.signature);
  // The event log sees the same call.
  const auto host = events_.of("host");
  ASSERT_EQ(host.size(), 1u);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(host[0], (json{{"method", c.method}, {"args", c.args}}));
}

// Six parameters in the order of the pay arguments: a String, an int (I), then four Strings,
// returning void (V). A changed parameter order must be changed here and in the rows' args alike.
const std::string kPaySignature =
    std::string("(") + kString + "I" + kString + kString + kString + kString + ")V";
const std::string kOneText = std::string("(") + kString + ")V";
const std::string kTwoTexts = std::string("(") + kString + kString + ")V";

// Each braced json with values is an array: json{"DEFAULT"} is ["DEFAULT"] and json{nullptr} is
// [null]. A call without arguments needs json::array(), since json{} would be null and compare
// unequal. The logoutAbsent row shows that an absent text reaches the host as null while the log
// prints nothing after the equals sign. Row names become test name suffixes, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryRequest, RequestTest,
    ::testing::Values(
        RequestCase{"login", [](VeloraSDK& s) { s.login(); }, "VeloraImp - login", "SDK_Login",
                    json{"DEFAULT"}, kOneText},
        RequestCase{"logout", [](VeloraSDK& s) { s.logout("{\"a\":1}"); },
                    "VeloraImp - logout(): gameUserInfoJson={\"a\":1}", "SDK_Logout",
                    json{"{\"a\":1}"}, kOneText},
        RequestCase{"logoutAbsent", [](VeloraSDK& s) { s.logout(std::nullopt); },
                    "VeloraImp - logout(): gameUserInfoJson=", "SDK_Logout", json{nullptr},
                    kOneText},
        RequestCase{"pay", [](VeloraSDK& s) { s.pay("wx", 600, "金币", "p1", std::nullopt, "{}"); },
                    "VeloraImp - Pay(): payType=wx,payMoney=600,productName=金币,productId=p1,"
                    "extra=,gameUserInfoJson={}",
                    "SDK_Pay", json{"wx", 600, "金币", "p1", nullptr, "{}"}, kPaySignature},
        RequestCase{"payNegative", [](VeloraSDK& s) { s.pay("", -5, "", "", "", ""); },
                    "VeloraImp - Pay(): payType=,payMoney=-5,productName=,productId=,extra=,"
                    "gameUserInfoJson=",
                    "SDK_Pay", json{"", -5, "", "", "", ""}, kPaySignature},
        RequestCase{"getGameServerList", [](VeloraSDK& s) { s.getGameServerList(); },
                    "VeloraImp - GetGameServerList()", "getGameServerList", json::array(), "()V"},
        RequestCase{"checkSingleOrder", [](VeloraSDK& s) { s.checkSingleOrder(); },
                    "VeloraImp - CheckSingleOrder()", "checkSingleOrder", json::array(), "()V"},
        RequestCase{"gameRoleLogin", [](VeloraSDK& s) { s.gameRoleLogin("{}"); },
                    "VeloraImp - GameRoleLogin(): gameUserInfoJson={}", "SDK_GameRoleLogin",
                    json{"{}"}, kOneText},
        RequestCase{"submitExtendData", [](VeloraSDK& s) { s.submitExtendData("enter", "{}"); },
                    "VeloraImp - SubmitExtendData(): type=enter,gameUserInfoJson={}",
                    "SDK_SubmitExtendData", json{"enter", "{}"}, kTwoTexts},
        RequestCase{"showAd", [](VeloraSDK& s) { s.showAd("rewardAD", "pos_2"); },
                    "VeloraImp - ShowAd(): type=rewardAD,gamepositionsId=pos_2", "showAd",
                    json{"rewardAD", "pos_2"}, kTwoTexts},
        RequestCase{"exitWritesNoLine", [](VeloraSDK& s) { s.exit(std::nullopt); }, std::nullopt,
                    "SDK_Exit", json{nullptr}, kOneText},
        RequestCase{"jumpLeisureSubject", [](VeloraSDK& s) { s.jumpLeisureSubject(); },
                    "VeloraImp - jumpLeisureSubject(): ", "jumpLeisureSubject", json::array(),
                    "()V"},
        RequestCase{"getChannelId", [](VeloraSDK& s) { s.getChannelId(); },
                    "VeloraImp - getChannelId(): ", "getChannelId", json::array(), "()V"}),
    [](const auto& param) { return std::string(param.param.name); });

using RegistrationTest = testing_support::SdkFixture;

// The name sent is that of the game object holding the listener, not of the listener's type, which
// is why the listener is added to a real scene object first.
TEST_F(RegistrationTest, SendsTheListenerObjectNameAfterNamingIt) {
  load([](engine::Scene& s) {
    s.create("ADManager").addComponent<testing_support::RecordingListener>();
  });
  auto* listener = app().find("ADManager")->getComponent<testing_support::RecordingListener>();

  VeloraSDK::getInstance().setListener(listener);

  EXPECT_EQ(logs("info"), std::vector<std::string>{"gameObject is ADManager"});
  ASSERT_EQ(bridge_->calls.size(), 1u);
  EXPECT_EQ(bridge_->calls[0].method, "setEngineObjectName");
  EXPECT_EQ(bridge_->calls[0].args, json{"ADManager"});
  // The route keeps the name as well as sending it.
  EXPECT_EQ(velorasdk::VeloraEngineSupportAndroid::getInstance().engineObjectName(), "ADManager");
}

// The null check comes before everything else: neither the naming line nor a host call may follow
// from it.
TEST_F(RegistrationTest, ANullListenerIsAnErrorAndSendsNothing) {
  VeloraSDK::getInstance().setListener(nullptr);

  EXPECT_EQ(logs("error"),
            std::vector<std::string>{"set VeloraSDKListener error, listener is null"});
  EXPECT_TRUE(logs("info").empty());
  EXPECT_TRUE(bridge_->calls.empty());
}

TEST_F(RegistrationTest, WithoutAnActivityNamesTheObjectThenFailsAndCallsNothing) {
  useBridgeWithoutActivity();
  load(
      [](engine::Scene& s) { s.create("Mgr").addComponent<testing_support::RecordingListener>(); });

  VeloraSDK::getInstance().setListener(
      app().find("Mgr")->getComponent<testing_support::RecordingListener>());

  // Reads the log unfiltered, because logs() picks out one level and would lose the order between
  // the info line and the error.
  const auto lines = events_.of("log");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (json{{"level", "info"}, {"text", "gameObject is Mgr"}}));
  EXPECT_EQ(lines[1],
            (json{{"level", "error"}, {"text", "setListener error, current activity is null"}}));
  EXPECT_TRUE(bridge_->calls.empty());
  // A registration that fails for want of an activity must leave the name unset.
  EXPECT_FALSE(velorasdk::VeloraEngineSupportAndroid::getInstance().engineObjectName());
}

// Registrations are not merged: each makes its own host call, and the last name wins.
TEST_F(RegistrationTest, ALaterRegistrationReplacesTheName) {
  load([](engine::Scene& s) {
    s.create("First").addComponent<testing_support::RecordingListener>();
    s.create("Second").addComponent<testing_support::RecordingListener>();
  });
  VeloraSDK::getInstance().setListener(
      app().find("First")->getComponent<testing_support::RecordingListener>());
  VeloraSDK::getInstance().setListener(
      app().find("Second")->getComponent<testing_support::RecordingListener>());

  EXPECT_EQ(hostMethods(),
            (std::vector<std::string>{"setEngineObjectName", "setEngineObjectName"}));
  EXPECT_EQ(velorasdk::VeloraEngineSupportAndroid::getInstance().engineObjectName(), "Second");
}

using ActivityTest = testing_support::SdkFixture;

// Three requests share one class lookup and one field read, so the activity is kept after the
// first use.
TEST_F(ActivityTest, IsReadOnceFromThePlayerClassStaticField) {
  VeloraSDK::getInstance().login();
  VeloraSDK::getInstance().getChannelId();
  VeloraSDK::getInstance().exit(std::nullopt);

  EXPECT_EQ(bridge_->classLookups, std::vector<std::string>{"com/hoops/host/HostPlayer"});
  // The leading 7 is the id of the handle the recording bridge returns from findClass, which ties
  // the field read to the class looked up.
  EXPECT_EQ(bridge_->fieldReads,
            std::vector<std::string>{"7 currentActivity Lcom/hoops/host/HostActivity;"});
  EXPECT_EQ(bridge_->calls.size(), 3u);
}

// The info line is written before the host call is tried, so a dropped request leaves both an info
// line and an error.
TEST_F(ActivityTest, RequestsWithoutAnActivityAreLoggedAndDropped) {
  useBridgeWithoutActivity();

  VeloraSDK::getInstance().showAd("rewardAD", "pos_1");

  EXPECT_EQ(logs("info"),
            std::vector<std::string>{"VeloraImp - ShowAd(): type=rewardAD,gamepositionsId=pos_1"});
  EXPECT_EQ(logs("error"),
            std::vector<std::string>{"host call showAd dropped: there is no host activity"});
  EXPECT_TRUE(bridge_->calls.empty());
  // A dropped call leaves no "host" event either, so that log lists only calls that reached the
  // bridge.
  EXPECT_TRUE(events_.of("host").empty());
}

TEST_F(ActivityTest, RequestsWithoutABridgeAreLoggedAndDropped) {
  // Ownership of the bridge went to setJavaBridge, so bridge_ must not be read after this. The
  // test therefore checks the log alone.
  engine::setJavaBridge(nullptr);

  VeloraSDK::getInstance().login();

  EXPECT_EQ(logs("error"),
            std::vector<std::string>{"host call SDK_Login dropped: no Java bridge installed"});
}

}  // namespace
