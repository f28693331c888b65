#include "engine/app/host_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A host that posts faster than frames take cannot grow the queue without bound: the oldest
// messages make room, and one line tells of the whole burst.
TEST(HostMessageQueue, APostingFloodKeepsTheNewestAndSaysSoOnce) {
  engine::HostMessageQueue queue;
  const std::size_t posted = engine::HostMessageQueue::kMaxPending + 1000;
  for (std::size_t i = 0; i < posted; ++i) queue.post({"ADManager", "showAdCb", std::to_string(i)});

  testing::internal::CaptureStderr();
  const auto batch = queue.take();
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(batch.size(), engine::HostMessageQueue::kMaxPending);
  EXPECT_EQ(batch.front().text, "1000") << "the oldest were dropped";
  EXPECT_EQ(batch.back().text, std::to_string(posted - 1));
  EXPECT_NE(log.find("1000 of the oldest were dropped"), std::string::npos) << log;
  EXPECT_EQ(log.find('\n'), log.rfind('\n')) << "one line for the burst: " << log;

  queue.post({"ADManager", "exitCb", "{}"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(queue.take().size(), 1u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a calm frame says nothing";
}

}  // namespace
