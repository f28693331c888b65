#include "frontend/desktop/link_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "tests/support/recording_sink.h"
#include "tests/support/temp_dir.h"

namespace frontend {
namespace {

struct AddressCase {
  const char* name;
  std::string url;
  bool opened;
};

std::ostream& operator<<(std::ostream& os, const AddressCase& c) { return os << c.name; }

class AddressFilter : public testing::TestWithParam<AddressCase> {};

// Only what passes the app's filter reaches the opener, and the log quotes a refused address
// without the bytes a terminal would act on.
TEST_P(AddressFilter, OnlyPlainWebAddressesReachTheOpener) {
  engine::App app;
  testing_support::RecordingSink events;
  app.events().addSink(&events);
  std::vector<std::string> opened;
  app.setLinkOpener([&](const std::string& url) { opened.push_back(url); });

  app.openUrl(GetParam().url);

  if (GetParam().opened) {
    EXPECT_EQ(opened, std::vector<std::string>{GetParam().url});
    EXPECT_EQ(events.of("link").size(), 1u);
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(events.of("link").empty());
    const auto logs = events.of("log");
    ASSERT_EQ(logs.size(), 1u);
    const std::string line = logs[0].dump();
    EXPECT_NE(line.find("refused"), std::string::npos) << line;
    for (const char c : logs[0]["text"].get<std::string>()) {
      EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(static_cast<unsigned char>(c));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressFilter,
    testing::Values(
        AddressCase{"Https", "https://pages.test/Index/userProtocol?a=1#top", true},
        AddressCase{"HttpUpperCase", "HTTP://pages.test/x", true},
        AddressCase{"ShellCharactersAreJustText", "https://a.test/$(id);x='1'&y=`2`|z", true},
        AddressCase{"AtInThePath", "https://a.test/users/@me?to=x@y", true},
        AddressCase{"OtherScheme", "file:///etc/passwd", false},
        AddressCase{"Script", "javascript:alert(1)", false},
        AddressCase{"Space", "https://a.test/x y", false},
        AddressCase{"Escape", "https://a.test/\x1b]0;x\x07", false},
        AddressCase{"Delete", "https://a.test/\x7f", false},
        AddressCase{"C1Control", "https://a.test/\xc2\x9b", false},
        AddressCase{"RightToLeftOverride", "https://a.test/\u202Egnp.exe", false},
        AddressCase{"Isolate", "https://a.test/\u2067x", false},
        AddressCase{"RightToLeftMark", "https://\u200Fa.test/", false},
        AddressCase{"ChineseInThePath", "https://a.test/\u6E38\u620F?q=\u7BEE\u7403", true},
        AddressCase{"NoBreakSpace", "https://a.test/x\u00A0y", false},
        AddressCase{"IdeographicSpace", "https://a.test/\u3000", false},
        AddressCase{"ZeroWidthSpace", "https://a.\u200Btest/", false},
        AddressCase{"ByteOrderMark", "https://a.test/\uFEFF", false},
        AddressCase{"LineSeparator", "https://a.test/\u2028x", false},
        AddressCase{"SoftHyphen", "https://pay\u00ADpal.test/", false},
        AddressCase{"Tag", "https://a.test/\U000E0041", false},
        AddressCase{"MalformedUtf8", "https://a.test/\xe6\xb8", false},
        AddressCase{"UserInformation", "https://bank.test@evil.test/", false},
        AddressCase{"UserAndPassword", "http://user:secret@a.test", false},
        AddressCase{"UserBeforeABackslash", "https://x@a.test\\path", false}),
    [](const testing::TestParamInfo<AddressCase>& p) { return std::string(p.param.name); });

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A stand-in for xdg-open that records how many arguments it got and each one, NUL-ended.
std::filesystem::path fakeOpener(const testing_support::TempDir& dir) {
  const auto program = dir / "fake-open";
  std::ofstream(program) << "#!/bin/sh\n"
                         << "printf '%s\\n' \"$#\" > '" << (dir / "args").string() << "'\n"
                         << "for a in \"$@\"; do printf '%s\\0' \"$a\" >> '"
                         << (dir / "args").string() << "'; done\n";
  chmod(program.c_str(), 0755);
  return program;
}

TEST(LinkOpener, TheProgramGetsExactlyTheAddressAsItsOneArgument) {
  testing_support::TempDir dir;
  LinkOpener opener(fakeOpener(dir).string());
  // Everything a shell would expand or split, which the opener must pass through untouched.
  const std::string url = "https://a.test/$(touch pwned);`id`|x&y='q'\"z\"*?a=$HOME#f";
  const auto pid = opener.open(url);
  ASSERT_TRUE(pid.has_value());
  int status = 0;
  ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readAll(dir / "args"), "1\n" + url + std::string(1, '\0'));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(LinkOpener, AMissingProgramIsLoggedAndNothingElseHappens) {
  engine::App app;
  testing_support::RecordingSink events;
  app.events().addSink(&events);
  LinkOpener opener("/nonexistent/xdg-open");
  EXPECT_FALSE(opener.open("https://a.test/").has_value());
  const auto logs = events.of("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].dump().find("/nonexistent/xdg-open"), std::string::npos) << logs[0];
}

}  // namespace
}  // namespace frontend
