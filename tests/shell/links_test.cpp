/*
 * Checks which addresses the shell's link buttons open and how the configured publisher base
 * becomes a full address. The tests press real buttons in loaded scenes and read back the list of
 * opened links. A base that is not acceptable must open nothing and log one error.
 */
#include "shell/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using Links = ShellFixture;

TEST_F(Links, BothScreensOpenTheDocumentsUnderThePublishersBase) {
  for (const char* scene : {"splash", "login"}) {
    app().loadSceneNow(scene);
    seconds(1.2);
    click("protocollink");
    click("privatelink");
  }
  const std::vector<std::string> pages{"https://publisher.example.com/Index/userProtocol",
                                       "https://publisher.example.com/Index/userConceal"};
  // Links add up across both scenes, so the same pair is expected twice, in the order of the
  // presses.
  EXPECT_EQ(links(), (std::vector<std::string>{pages[0], pages[1], pages[0], pages[1]}));
}

TEST_F(Links, MoreGamesOpensTheAppStorePage) {
  shell::setLinkSettings(
      {.publisherBase = "https://a.test", .appStorePage = "https://store.test/dev?id=7"});
  app().loadSceneNow("splash");
  frames(1);
  click("getMoreGames");
  EXPECT_EQ(links(), std::vector<std::string>{"https://store.test/dev?id=7"});
}

struct BaseCase {
  const char* base;
  const char* agreement;  ///< empty: the link is refused
};

class PublisherBase : public ShellFixture, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(PublisherBase, FormsTheAddressOrIsRefused) {
  shell::setLinkSettings({.publisherBase = GetParam().base});
  app().loadSceneNow("login");
  seconds(1.2);
  click("protocollink");
  const std::string expected = GetParam().agreement;
  // An empty expectation selects the refusal branch, which wants exactly one error as well as no
  // link.
  if (expected.empty()) {
    EXPECT_TRUE(links().empty());
    EXPECT_EQ(logs("error").size(), 1u);
  } else {
    EXPECT_EQ(links(), std::vector<std::string>{expected});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PublisherBase,
    ::testing::Values(BaseCase{"https://pages.test", "https://pages.test/Index/userProtocol"},
                      BaseCase{"http://pages.test//", "http://pages.test/Index/userProtocol"},
                      BaseCase{"file:///etc", ""}, BaseCase{"javascript:alert(1)//", ""},
                      BaseCase{"", ""}));

}  // namespace
}  // namespace shell_test
