/*
 * Exercises the log's replaceable sink and its escaping of text for display. The first test
 * installs a sink that calls back into the log, then checks what reached the sink and what went to
 * standard error instead. The second runs a table of strings through engine::log::printable in
 * both escape modes.
 */
#include "engine/events/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sink that logs, or replaces the sink, from inside itself would take the sink's lock twice on
// one thread; it gets standard error instead, and the sink in place stays.
TEST(LogSink, ASinkThatLogsOrReplacesTheSinkGoesOnWithoutDeadlock) {
  std::vector<std::string> lines;
  // Starts true, so the check below passes only if the nested setSink call returned false.
  bool replaced = true;
  ASSERT_TRUE(engine::log::setSink([&](engine::log::Level, std::string_view text) {
    lines.emplace_back(text);
    engine::log::info("from inside the sink");
    replaced = engine::log::setSink({});
  }));
  testing::internal::CaptureStderr();
  engine::log::warning("first");
  engine::log::warning("second");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"})) << "the sink stayed";
  EXPECT_FALSE(replaced);
  EXPECT_NE(err.find("[info] from inside the sink"), std::string::npos) << err;
  EXPECT_NE(err.find("may not replace the log sink"), std::string::npos) << err;
  // From outside the sink the same call succeeds, and it must come before the test ends because
  // the installed lambda refers to this test's locals.
  EXPECT_TRUE(engine::log::setSink({}));
}

TEST(LogSink, ControlCharactersArePrintedAsEscapes) {
  const struct {
    std::string text;
    engine::log::Escape escape;
    std::string shown;
  } cases[] = {
      {"key \x1b]0;x\x07 end", engine::log::Escape::controls, "key \\x1b]0;x\\x07 end"},
      {"tab\tand\x7f", engine::log::Escape::controls, "tab\tand\\x7f"},
      {"c1 \xc2\x9b"
       "2J",
       engine::log::Escape::controls, "c1 \\u009b2J"},
      {"\xe5\x85\xb3\xe5\x8d\xa1 stays", engine::log::Escape::controls,
       "\xe5\x85\xb3\xe5\x8d\xa1 stays"},
      {"https://a.test/\xc2\xa0\\", engine::log::Escape::nonAscii,
       "https://a.test/\\xc2\\xa0\\x5c"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::log::printable(c.text, c.escape), c.shown);
}

}  // namespace
