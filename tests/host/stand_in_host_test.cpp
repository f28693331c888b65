#include "host/stand_in_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/account_id.h"
#include "sdk/velora_sdk.h"
#include "tests/sdk/recording_listener.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using host::Screen;
using host::StandInHost;
using host::StandInHostConfig;
using velorasdk::VeloraSDK;

/// A message as the app delivered it, with the frame it was delivered in.
struct Delivered {
  std::int64_t frame;
  std::string method;
  std::string text;
  // Needed to compare whole lists with EXPECT_EQ; the stream operator below makes a mismatch
  // readable.
  bool operator==(const Delivered&) const = default;
};

using DeliveredList = std::vector<Delivered>;

std::ostream& operator<<(std::ostream& os, const Delivered& d) {
  return os << "{frame " << d.frame << ", " << d.method << ", " << d.text << "}";
}

class StandInHostTest : public testing_support::BridgeFixture {
 protected:
  // The caller's data directory is always overwritten with the test's own. The host is installed
  // before the listener registers, because the registration itself is a call to the host. A test
  // may call this again to continue with a differently configured host.
  void start(StandInHostConfig config = {}) {
    config.dataDir = dir_.path();
    host_ = &host::installStandInHost(app(), std::move(config));
    load([](engine::Scene& s) {
      s.create("ADManager").addComponent<testing_support::RecordingListener>();
    });
    VeloraSDK::getInstance().setListener(
        app().find("ADManager")->getComponent<testing_support::RecordingListener>());
  }
  /// Runs frames as the executables do: the host first, then the frame.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock is read before the frame advances it, so tick n sees (n - 1) / 60 seconds. A
      // wait of 0.5 s is therefore over at tick 31, not 30.
      host_->tick(app().time().unscaledTime());
      app().frame(1.0f / 60.0f);
    }
  }
  // Covers everything since the test began, including deliveries from a host that has since been
  // replaced.
  std::vector<Delivered> delivered() const {
    std::vector<Delivered> out;
    for (const auto& e : events_.entries) {
      if (e.kind == "message") out.push_back({e.frame, e.fields["method"], e.fields["text"]});
    }
    return out;
  }

  testing_support::TempDir dir_;
  StandInHost* host_ = nullptr;
};

TEST_F(StandInHostTest, LoginShowsTheSheetThenAnswersWithTheAccountOfTheDataDirectory) {
  start();
  VeloraSDK::getInstance().login();
  EXPECT_EQ(host_->screen().screen, Screen::LoginSheet);
  EXPECT_DOUBLE_EQ(host_->screen().remainingSeconds, 0.5);

  run(31);  // 0.5 s of sheet, then the answer arrives with the next frame

  // Asking for the id of the same directory gives the value the host used, so the test needs no
  // fixed account.
  const std::string id = host::accountId(dir_.path());
  EXPECT_EQ(
      delivered(),
      (DeliveredList{{31, "loginCb", "{\"code\":0,\"data\":{\"vlOpenId\":\"" + id + "\"}}"}}));
  EXPECT_EQ(host_->screen().screen, Screen::None);
}

TEST(AccountIdTest, StaysTheSameForADirectoryAndDiffersBetweenDirectories) {
  testing_support::TempDir a;
  testing_support::TempDir b;
  const std::string first = host::accountId(a.path());
  EXPECT_EQ(host::accountId(a.path()), first);
  EXPECT_NE(host::accountId(b.path()), first);
  EXPECT_EQ(first.rfind("vl", 0), 0u);
  // Without a directory there is nothing to derive an id from, so a fixed guest name is used.
  EXPECT_EQ(host::accountId({}), "vl-guest");

  // A damaged file is replaced by the same derived id, so the account survives it.
  std::ofstream(a.path() / "stand-in-account.txt") << "\x01\x02 not an id";
  EXPECT_EQ(host::accountId(a.path()), first);
}

struct VideoCase {
  const char* name;
  host::VideoOutcome outcome;
  // When set, the video is closed by hand after 30 frames instead of running to its end.
  bool closeEarly;
  // Frames to run after the request, or after the early close; it must be enough for the expected
  // answers to arrive.
  int frames;
  std::vector<Delivered> expected;
};

// Test names already say which case runs; this keeps gtest from dumping the case's bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

// Combines the host fixture with the case parameter, so each case gets a host and a directory of
// its own.
class StandInVideoTest : public StandInHostTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(StandInVideoTest, AnswersTheVideoLikeThePublisher) {
  const VideoCase& c = GetParam();
  StandInHostConfig config;
  config.videoOutcome = c.outcome;
  config.videoSeconds = 2;
  start(config);
  VeloraSDK::getInstance().showAd("rewardAD", "pos_2");
  if (c.closeEarly) {
    run(30);
    ASSERT_EQ(host_->screen().screen, Screen::RewardedVideo);
    // Each tick reads the clock before its frame runs, so the host has seen 29 frames.
    EXPECT_NEAR(host_->screen().remainingSeconds, 2.0 - 29.0 / 60.0, 1e-6);
    // Closing early gives the answer at once, and the next frame, number 31, delivers it. Only
    // code 3 is expected, without the code 0 that a fully watched video sends first.
    host_->closeVideo();
  }
  run(c.frames);
  EXPECT_EQ(delivered(), c.expected);
  EXPECT_EQ(host_->screen().screen, Screen::None);
}

// A 2 s video takes 120 frames at 1/60 s, so tick 121 is the first to see it finished, and both
// answers arrive in that frame with code 0 before code 3. Failures show no video and are answered
// in frame 1; their five frames also show that nothing else follows.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StandInVideoTest,
    ::testing::Values(
        VideoCase{"watchedToTheEnd",
                  host::VideoOutcome::Ok,
                  false,
                  125,
                  {{121, "showAdCb", "{\"code\":0}"}, {121, "showAdCb", "{\"code\":3}"}}},
        VideoCase{
            "closedEarly", host::VideoOutcome::Ok, true, 5, {{31, "showAdCb", "{\"code\":3}"}}},
        VideoCase{"fail4", host::VideoOutcome::Fail4, false, 5, {{1, "showAdCb", "{\"code\":4}"}}},
        VideoCase{"fail5", host::VideoOutcome::Fail5, false, 5, {{1, "showAdCb", "{\"code\":5}"}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StandInHostTest, ChannelIdComesInsideTheDataString) {
  StandInHostConfig config;
  config.channelId = "2031505701-测试";
  start(config);
  VeloraSDK::getInstance().getChannelId();
  run(2);
  // The data member is a string that itself contains JSON, hence the double escaping. It needs no
  // screen, so the answer comes in the first frame.
  EXPECT_EQ(
      delivered(),
      (DeliveredList{{1, "getChannelIdCb",
                      "{\"code\":0,\"data\":\"{\\\"channelId\\\":\\\"2031505701-测试\\\"}\"}"}}));
}

TEST_F(StandInHostTest, ExitConfirmsItselfHeadlessAndWaitsForThePlayerOnTheDesktop) {
  start();
  VeloraSDK::getInstance().exit(std::nullopt);
  // Half a second is 30 frames, so the confirmation comes at tick 31 and one frame is left over to
  // reveal a second answer.
  run(32);
  EXPECT_EQ(delivered(), (DeliveredList{{31, "exitCb", "{\"code\":0}"}}));

  StandInHostConfig desktop;
  // Without automatic confirmation, a screen stays until confirm or cancel is called.
  desktop.autoConfirm = false;
  start(desktop);
  VeloraSDK::getInstance().exit(std::nullopt);
  // Made while the exit question is still open, so this request has to wait its turn instead of
  // replacing the screen.
  VeloraSDK::getInstance().login();
  // Ten seconds, twenty times the wait after which the first host confirmed by itself.
  run(600);
  EXPECT_EQ(host_->screen().screen, Screen::ExitConfirmation) << "waits for the player";
  host_->cancel();
  EXPECT_EQ(host_->screen().screen, Screen::LoginSheet) << "the next request's screen follows";
  host_->confirm();
  // Cancelling answered the exit and confirming answered the login, both without a frame in
  // between, so this one frame delivers the two of them.
  run(1);
  const auto all = delivered();
  // One answer from the first host plus two from the second.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].method, "exitCb");
  EXPECT_EQ(all[1].text, "{\"code\":1}");
  EXPECT_EQ(all[2].method, "loginCb");
}

TEST_F(StandInHostTest, ManualModeAnswersNothingByItself) {
  StandInHostConfig config;
  config.automatic = false;
  start(config);
  VeloraSDK::getInstance().login();
  VeloraSDK::getInstance().showAd("rewardAD", "pos_1");
  VeloraSDK::getInstance().getChannelId();
  // Long enough for any timed answer of the automatic mode to have appeared.
  run(600);
  EXPECT_TRUE(delivered().empty());
  EXPECT_EQ(host_->screen().screen, Screen::None);

  // Sent after 600 frames, so it is delivered in frame 601.
  host_->answer("showAdCb", "{\"code\":0}");
  run(1);
  EXPECT_EQ(delivered(), (DeliveredList{{601, "showAdCb", "{\"code\":0}"}}));
}

TEST_F(StandInHostTest, MoreGamesOpensTheConfiguredPage) {
  StandInHostConfig config;
  config.moreGamesUrl = "https://games.example.org/list";
  start(config);
  std::vector<std::string> opened;
  // Catches the address in the test instead of opening it. The page is requested during the SDK
  // call itself, so no frame has to run.
  app().setLinkOpener([&](const std::string& url) { opened.push_back(url); });
  VeloraSDK::getInstance().jumpLeisureSubject();
  EXPECT_EQ(opened, std::vector<std::string>{"https://games.example.org/list"});
  const auto links = events_.of("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["url"], "https://games.example.org/list");
}

TEST_F(StandInHostTest, UnknownMethodsAndSignaturesAreRefused) {
  start();
  const auto cls = host_->findClass("com/hoops/host/HostPlayer");
  const auto activity =
      host_->getStaticObjectField(cls, "currentActivity", "Lcom/hoops/host/HostActivity;");
  // One integer argument makes the signature (I)V, which does not match the login method although
  // the name does.
  const std::vector<engine::JavaArg> wrong{std::int32_t{1}};
  host_->callVoid(activity, "SDK_Login", wrong);
  host_->callVoid(activity, "SDK_Teleport", {});
  // A full second, twice the login sheet's half second, so an accepted request would have been
  // answered by now.
  run(60);
  EXPECT_EQ(logs("error"), (std::vector<std::string>{"stand-in host: no method SDK_Login(I)V",
                                                     "stand-in host: no method SDK_Teleport()V"}));
  EXPECT_TRUE(delivered().empty());
  EXPECT_FALSE(host_->findClass("java/lang/Object"));
}

TEST_F(StandInHostTest, AnswersBeforeARegistrationAreDropped) {
  // Installed directly because start() would also register a listener, and this test needs a host
  // that has not been given an object name.
  host_ = &host::installStandInHost(app(), {});
  host_->answer("exitCb", "{\"code\":0}");
  EXPECT_EQ(logs("error"),
            std::vector<std::string>{
                "stand-in host: answer exitCb dropped, the game registered no object"});
}

}  // namespace
