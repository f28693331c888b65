#include "engine/bridge/jni/jni_bridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/bridge/jni/jni_env.h"
#include "sdk/message_filter.h"
#include "sdk/velora_sdk.h"
#include "tests/host/java_host.h"
#include "tests/sdk/recording_listener.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using testing_support::JavaHost;
using testing_support::RecordingListener;
using velorasdk::VeloraSDK;
using Received = std::vector<std::pair<std::string, std::string>>;

// The whole path through a real JVM: SDK request, JNI call, the Java stand-in, its answer on
// the SDK callback thread, the native answer method, the queue, the main thread.
class JniBridgeTest : public testing_support::BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    ASSERT_NE(JavaHost::vm(), nullptr);
    host_ = std::make_unique<JavaHost>("玩家𝄞", "渠道-7");
    // Ownership moves into the installed bridge, so bridge_ is only a borrowed pointer for tests
    // that call the bridge directly.
    bridge_ =
        &installBridge(std::make_unique<engine::JniBridge>(JavaHost::vm(), engine::JavaPlayer{}));
    velorasdk::installMessageFilter(app());
    load([](engine::Scene& s) { s.create("ADManager").addComponent<RecordingListener>(); });
    listener_ = app().find("ADManager")->getComponent<RecordingListener>();
  }
  void TearDown() override {
    // Answers still on their way belong to this test, not to the next one's bridge.
    host_->awaitAnswers();
    BridgeFixture::TearDown();
    // The Java side goes last, after the fixture's own teardown has run.
    host_.reset();
  }
  void registerListener() { VeloraSDK::getInstance().setListener(listener_); }

  std::unique_ptr<JavaHost> host_;
  engine::JniBridge* bridge_ = nullptr;
  // Owned by the "ADManager" object of the loaded scene, not by the fixture.
  RecordingListener* listener_ = nullptr;
};

TEST_F(JniBridgeTest, EveryRequestReachesItsJavaMethodWithJavaTypes) {
  registerListener();
  VeloraSDK& sdk = VeloraSDK::getInstance();
  sdk.login();
  sdk.logout("{}");
  sdk.pay("wx", 600, "金币", "p1", std::nullopt, "{}");
  sdk.getGameServerList();
  sdk.checkSingleOrder();
  // The clef lies outside the 16-bit range: Java holds it as two surrogates, and JNI's modified
  // UTF-8 encodes it differently from standard UTF-8. Together with the quote it shows that the
  // text crosses the boundary unchanged.
  sdk.gameRoleLogin("无𝄞\"");
  sdk.submitExtendData("enter", std::nullopt);
  sdk.showAd("rewardAD", "pos_3");
  sdk.exit(std::nullopt);
  sdk.jumpLeisureSubject();
  sdk.getChannelId();

  // The first entry comes from registering the listener, the other eleven from the requests in the
  // order they were made. An absent optional has to arrive as a Java null, not as an empty string,
  // and the amount 600 as a number without quotes.
  EXPECT_EQ(host_->received(), (std::vector<std::string>{
                                   "setEngineObjectName(\"ADManager\")",
                                   "SDK_Login(\"DEFAULT\")",
                                   "SDK_Logout(\"{}\")",
                                   "SDK_Pay(\"wx\",600,\"金币\",\"p1\",null,\"{}\")",
                                   "getGameServerList()",
                                   "checkSingleOrder()",
                                   "SDK_GameRoleLogin(\"无𝄞\\\"\")",
                                   "SDK_SubmitExtendData(\"enter\",null)",
                                   "showAd(\"rewardAD\",\"pos_3\")",
                                   "SDK_Exit(null)",
                                   "jumpLeisureSubject()",
                                   "getChannelId()",
                               }));
  EXPECT_TRUE(logs("error").empty());
  // One event per call: 1 registration plus 11 requests.
  EXPECT_EQ(events_.of("host").size(), 12u);
}

TEST_F(JniBridgeTest, AnswersComeBackOnTheMainThreadBetweenFrames) {
  registerListener();
  VeloraSDK::getInstance().login();
  VeloraSDK::getInstance().getChannelId();
  // Once this returns, both answers have left the Java callback thread, so an empty listener means
  // they are queued and not merely late.
  host_->awaitAnswers();
  EXPECT_TRUE(listener_->received.empty()) << "nothing is delivered inside a request";

  std::thread::id deliveredOn;
  // This replaces the app's handler, so it has to forward each message to the listener itself;
  // otherwise the comparison of received texts below would find nothing.
  app().setHostMessageHandler([&](const engine::HostMessage& m) {
    deliveredOn = std::this_thread::get_id();
    listener_->call(m.method, m.text);
  });
  // A single frame has to empty the queue: both answers are expected after it, in the order of
  // their requests.
  frames(1);

  EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(listener_->received,
            (Received{{"loginCb", "{\"code\":0,\"data\":{\"vlOpenId\":\"玩家𝄞\"}}"},
                      {"getChannelIdCb",
                       "{\"code\":0,\"data\":\"{\\\"channelId\\\":\\\"渠道-7\\\"}\"}"}}));
  const auto messages = events_.of("message");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]["obj"], "ADManager");
}

TEST_F(JniBridgeTest, AJavaExceptionIsLoggedClearedAndNotFatal) {
  registerListener();
  VeloraSDK::getInstance().showAd(std::nullopt, "pos_1");
  // A second call after the exception shows that it was cleared, since JNI allows hardly any calls
  // while one is pending. If it were still pending, SDK_Exit would not show up as the last
  // received call.
  VeloraSDK::getInstance().exit(std::nullopt);

  const auto errors = logs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Java exception in showAd: java.lang.NullPointerException: showAd: type is null");
  EXPECT_EQ(host_->received().back(), "SDK_Exit(null)");
}

TEST_F(JniBridgeTest, AMethodJavaDoesNotHaveIsLoggedAndNotFatal) {
  // The activity is fetched by hand because this test calls the bridge directly, with an argument
  // list that the SDK's login does not produce.
  const auto activity =
      bridge_->getStaticObjectField(bridge_->findClass("com/hoops/host/HostPlayer"),
                                    "currentActivity", "Lcom/hoops/host/HostActivity;");
  // The bridge derives the signature from the arguments, so one 32-bit integer asks for
  // SDK_Login(I)V, while the existing method takes a string.
  const std::vector<engine::JavaArg> args{std::int32_t{1}};

  bridge_->callVoid(activity, "SDK_Login", args);

  const auto errors = logs("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "Java exception in GetMethodID SDK_Login(I)V: java.lang.NoSuchMethodError: "
            "Lcom/hoops/host/HostActivity;.SDK_Login(I)V");
  // No listener was registered here, so even the registration call is absent and the list must be
  // completely empty.
  EXPECT_TRUE(host_->received().empty());
}

TEST_F(JniBridgeTest, WithoutACurrentActivityRegistrationFails) {
  // The class and its field still exist, but the field now holds null, so registration has to stop
  // before it calls into Java.
  JavaHost::clearCurrentActivity();
  registerListener();

  EXPECT_EQ(logs("error"), std::vector<std::string>{"setListener error, current activity is null"});
  EXPECT_TRUE(host_->received().empty());
}

TEST_F(JniBridgeTest, AnUnknownPlayerClassIsLoggedAndLeavesNoActivity) {
  engine::JavaPlayer player;
  player.playerClass = "com/hoops/host/NoSuchPlayer";
  // Takes the place of the bridge from SetUp; only the player class name differs.
  installBridge(std::make_unique<engine::JniBridge>(JavaHost::vm(), player));
  registerListener();

  const auto errors = logs("error");
  // The first error must be the failed class lookup and the last the failed registration. The
  // lower bound leaves room for further errors from the steps in between.
  ASSERT_GE(errors.size(), 2u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the VM's exception text
  // open.
  EXPECT_EQ(errors.front().rfind("Java exception in FindClass com/hoops/host/NoSuchPlayer: "
                                 "java.lang.NoClassDefFoundError",
                                 0),
            0u);
  EXPECT_EQ(errors.back(), "setListener error, current activity is null");
}

TEST_F(JniBridgeTest, AnswersAfterTheBridgeIsGoneAreDropped) {
  // Held, the registration's and the video's answers can only arrive once the bridge is gone.
  host_->holdAnswers();
  registerListener();
  VeloraSDK::getInstance().showAd("rewardAD", "pos_2");
  // From here on the Java side still answers, but no bridge is installed to take the answers.
  engine::setJavaBridge(nullptr);
  host_->releaseAnswers();
  host_->awaitAnswers();

  // Anything that had been queued would be delivered by this frame, so the check below tells
  // dropped answers from undelivered ones.
  frames(1);
  EXPECT_TRUE(listener_->received.empty());
}

// Java's count of the threads it knows, attached native ones included.
int javaThreads(JNIEnv* e) {
  jclass thread = e->FindClass("java/lang/Thread");
  jmethodID all = e->GetStaticMethodID(thread, "getAllStackTraces", "()Ljava/util/Map;");
  jobject map = e->CallStaticObjectMethod(thread, all);
  jclass mapClass = e->GetObjectClass(map);
  const int count = e->CallIntMethod(map, e->GetMethodID(mapClass, "size", "()I"));
  // Local references are released by hand because a natively attached thread has no Java caller
  // whose return would free them; they would last until the thread detaches.
  e->DeleteLocalRef(mapClass);
  e->DeleteLocalRef(map);
  e->DeleteLocalRef(thread);
  return count;
}

TEST_F(JniBridgeTest, ANativeThreadThatAttachesIsDetachedAsItEnds) {
  const int before = javaThreads(JavaHost::env());
  int during = 0;
  std::thread worker([&during] {
    JNIEnv* e = engine::threadEnv(JavaHost::vm());
    // A fatal assertion inside the lambda leaves only the lambda. The test then goes on with
    // during still 0, which fails the count check after the join.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(engine::threadEnv(JavaHost::vm()), e);  // attached once
    during = javaThreads(e);
  });
  // Joining makes it safe to read during, and it returns only after the thread's exit work is
  // done, so the detach must be visible in the next count.
  worker.join();
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(javaThreads(JavaHost::env()), before);
  // A thread the VM attached itself stays attached.
  EXPECT_NE(engine::threadEnv(JavaHost::vm()), nullptr);
  void* env = nullptr;
  // GetEnv never attaches a thread; it reports JNI_EDETACHED for a detached one, so JNI_OK proves
  // that this thread was still attached.
  EXPECT_EQ(JavaHost::vm()->GetEnv(&env, JNI_VERSION_1_6), JNI_OK);
}

}  // namespace
