#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/lives/lives_fixture.h"

namespace lives_test {
namespace {

// How the pending video's offer was set before its outcome arrives.
enum class Asked { Nothing, Retry, Continue, Store, Unknown };

struct OutcomeCase {
  const char* name;
  Asked asked;
  const char* outcome;  ///< the ad manager's call on "LifeManager"
  std::vector<std::string> calls;
  int videoCount;  ///< "videoadviewcount" afterwards; 4 before
};

const OutcomeCase kOutcomes[] = {
    {"FreshSceneRewardIsABonusShot",
     Asked::Nothing,
     "addlife",
     {"GameManager.PlaylastBounsShot"},
     5},
    {"FreshSceneFailureLevelsUp", Asked::Nothing, "addlifefail", {"GameManager.levelUp"}, 4},
    {"RetryReward", Asked::Retry, "addlife", {"GameManager.PlaylastBounsShot"}, 5},
    {"RetryFailure", Asked::Retry, "addlifefail", {"GameManager.levelUp"}, 4},
    {"ContinueReward", Asked::Continue, "addlife", {"GameManager.reborn"}, 5},
    {"ContinueFailure", Asked::Continue, "addlifefail", {"GameManager.Gameover"}, 4},
    {"StoreReward", Asked::Store, "addlife", {"ItemManager.successgetcurrentbasketball"}, 5},
    {"StoreFailureChangesNothing", Asked::Store, "addlifefail", {}, 4},
    {"UnknownOfferRewardOnlyCounts", Asked::Unknown, "addlife", {}, 5},
    {"UnknownOfferFailureDoesNothing", Asked::Unknown, "addlifefail", {}, 4},
};

class VideoOutcome : public LivesFixture, public ::testing::WithParamInterface<OutcomeCase> {
 protected:
  void ask(Asked asked) {
    switch (asked) {
      case Asked::Nothing:
        break;
      case Asked::Retry:
        lives().showviewadDialog();
        seconds(1);
        click(buttonOf(retryPanel(), "viewadDialogsubmit"));
        break;
      case Asked::Continue:
        lives().showcontinusDialog();
        seconds(1);
        click(buttonOf(continuePanel(), "continusDialogsubmit"));
        break;
      case Asked::Store:
        lives().getbasketballvideosubmit();
        break;
      case Asked::Unknown:
        lives().adtype = 7;
        break;
    }
    seconds(1);
    journal.clear();
  }
};

TEST_P(VideoOutcome, AppliesTheOffersRewardOrConsequence) {
  const OutcomeCase& c = GetParam();
  prefs().setInt("videoadviewcount", 4);
  setClock(may2024(15, 10));
  build();
  frames(1);
  ask(c.asked);

  app().find("LifeManager")->sendMessage(c.outcome);
  EXPECT_EQ(journal, c.calls);
  EXPECT_EQ(prefs().getInt("videoadviewcount", -1), c.videoCount);
}

INSTANTIATE_TEST_SUITE_P(Offers, VideoOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& p) { return std::string(p.param.name); });

using VideoRequests = LivesFixture;

TEST_F(VideoRequests, GoToTheAdManagerByNameAndRememberTheOffer) {
  setClock(may2024(15, 10));
  build();
  frames(1);
  lives().getbasketballvideosubmit();
  EXPECT_EQ(lives().adtype, 2);
  lives().moregames();
  EXPECT_EQ(journal, (std::vector<std::string>{"ADManager.showAD(pos_3)", "ADManager.moregames"}));
}

TEST_F(VideoRequests, AnOutcomeWithoutItsTargetStillCountsTheVideo) {
  setClock(may2024(15, 10));
  build({.gameManager = false, .itemManager = false, .adManager = false});
  frames(1);
  lives().continusDialogsubmit();  // no ad manager: the request goes nowhere, the offer is noted
  EXPECT_EQ(lives().adtype, 1);
  lives().addlife();
  lives().addlifefail();
  EXPECT_EQ(prefs().getInt("videoadviewcount", -1), 1);
  EXPECT_TRUE(logs("error").empty());
}

}  // namespace
}  // namespace lives_test
