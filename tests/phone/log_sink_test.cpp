/*
 * Checks where engine log lines end up: with the app's event sink while it listens, otherwise in
 * the sink set here, and on standard error when neither is present. SetUp installs a sink that
 * collects lines, and the tests take away events_ or that sink to force the next route.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/log.h"
#include "tests/support/app_fixture.h"

namespace {

// A phone host reads the engine's lines through the sink; the runner and the tests through
// the app's events, and then the sink stays quiet.
class LogSinkTest : public testing_support::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    engine::log::setSink([this](engine::log::Level level, std::string_view text) {
      lines_.push_back(std::to_string(static_cast<int>(level)) + " " + std::string(text));
    });
  }
  void TearDown() override {
    // The sink captures this, so it must be cleared before the fixture object goes.
    engine::log::setSink({});
    AppFixture::TearDown();
  }
  std::vector<std::string> lines_;
};

TEST_F(LogSinkTest, LinesNoAppListensToGoToTheSink) {
  app().events().removeSink(&events_);
  engine::log::info("one");
  engine::log::warning("two");
  engine::log::error("three");
  // The leading digit is the level's integer value.
  EXPECT_EQ(lines_, (std::vector<std::string>{"0 one", "1 two", "2 three"}));
}

TEST_F(LogSinkTest, ALineTheAppListensToIsAnEventOnly) {
  engine::log::warning("heard");
  EXPECT_TRUE(lines_.empty());
  ASSERT_EQ(events_.of("log").size(), 1u);
  EXPECT_EQ(events_.of("log")[0]["text"], "heard");
}

TEST_F(LogSinkTest, AnEmptySinkRestoresStandardError) {
  app().events().removeSink(&events_);
  engine::log::setSink({});
  testing::internal::CaptureStderr();
  engine::log::error("to stderr");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] to stderr\n");
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
