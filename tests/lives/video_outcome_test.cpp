#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/lives/lives_fixture.h"

namespace lives_test {
namespace {

// How the video was asked for before its outcomes arrive.
enum class Asked { Nothing, Retry, Continue, Store, StoreTwice, Unknown };

// The ad manager turns the host's showAdCb codes into these calls: 0 then 3 is "addlife", 3
// alone, 4 or 5 is "addlifefail". Each request gets one outcome that acts (the first to come);
// the video count counts every reward.
struct OutcomeCase {
  const char* name;
  Asked asked;
  std::vector<const char*> outcomes;  ///< the ad manager's calls on "LifeManager", in order
  std::vector<std::string> calls;
  int videoCount;  ///< "videoadviewcount" afterwards; 4 before
  int dropped;     ///< outcomes logged and dropped
};

std::ostream& operator<<(std::ostream& os, const OutcomeCase& c) { return os << c.name; }

const OutcomeCase kOutcomes[] = {
    {"RetryReward", Asked::Retry, {"addlife"}, {"GameManager.PlaylastBounsShot"}, 5, 0},
    {"RetryFailure", Asked::Retry, {"addlifefail"}, {"GameManager.levelUp"}, 4, 0},
    {"ContinueReward", Asked::Continue, {"addlife"}, {"GameManager.reborn"}, 5, 0},
    {"ContinueFailure", Asked::Continue, {"addlifefail"}, {"GameManager.Gameover"}, 4, 0},
    {"StoreReward", Asked::Store, {"addlife"}, {"ItemManager.successgetcurrentbasketball"}, 5, 0},
    {"StoreFailureChangesNothing", Asked::Store, {"addlifefail"}, {}, 4, 0},
    {"UnknownOfferRewardOnlyCounts", Asked::Unknown, {"addlife"}, {}, 5, 0},
    {"UnknownOfferFailureDoesNothing", Asked::Unknown, {"addlifefail"}, {}, 4, 0},
    // Answers nobody asked for: mid-level they must not start a bonus shot or level up.
    {"UnsolicitedRewardOnlyCounts", Asked::Nothing, {"addlife"}, {}, 5, 1},
    {"UnsolicitedFailureDoesNothing", Asked::Nothing, {"addlifefail"}, {}, 4, 1},
    // Repeated answers to one request: the first decides.
    {"ASecondCloseAfterAnEarnedContinueKeepsIt",
     Asked::Continue,
     {"addlife", "addlifefail"},
     {"GameManager.reborn"},
     5,
     1},
    {"ARepeatedRewardCountsButContinuesOnce",
     Asked::Continue,
     {"addlife", "addlife"},
     {"GameManager.reborn"},
     6,
     1},
    {"AFailedVideoThenItsCloseGameOverOnce",
     Asked::Continue,
     {"addlifefail", "addlifefail"},
     {"GameManager.Gameover"},
     4,
     1},
    // The store's button tapped again before the host answered: two videos, two checks.
    {"TwoStoreRequestsEachRunTheirCheck",
     Asked::StoreTwice,
     {"addlife", "addlife", "addlife"},
     {"ItemManager.successgetcurrentbasketball", "ItemManager.successgetcurrentbasketball"},
     7,
     1},
    {"ARewardAfterAFailureLevelsUpOnlyOnce",
     Asked::Retry,
     {"addlifefail", "addlife"},
     {"GameManager.levelUp"},
     5,
     1},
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
      case Asked::StoreTwice:
        lives().getbasketballvideosubmit();
        lives().getbasketballvideosubmit();
        break;
      case Asked::Unknown:
        lives().getbasketballvideosubmit();
        lives().adtype = 7;
        break;
    }
    seconds(1);
    journal.clear();
  }
};

TEST_P(VideoOutcome, AppliesTheOffersRewardOrConsequenceOncePerRequest) {
  const OutcomeCase& c = GetParam();
  prefs().setInt("videoadviewcount", 4);
  setClock(may2024(15, 10));
  build();
  frames(1);
  ask(c.asked);

  for (const char* outcome : c.outcomes) {
    app().find("LifeManager")->sendMessage(outcome);
    frames(1);
  }
  EXPECT_EQ(journal, c.calls);
  EXPECT_EQ(prefs().getInt("videoadviewcount", -1), c.videoCount);
  EXPECT_EQ(static_cast<int>(logs("warning").size()), c.dropped);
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

TEST_F(VideoRequests, EachRequestIsAnsweredOnceAndAnOfferDoesNotOutliveItsScene) {
  setClock(may2024(15, 10));
  build();
  frames(1);
  lives().continusDialogsubmit();
  lives().addlife();
  lives().continusDialogsubmit();  // the next level's continue
  lives().addlifefail();
  lives().getbasketballvideosubmit();
  EXPECT_EQ(journal, (std::vector<std::string>{"ADManager.showAD(pos_2)", "GameManager.reborn",
                                               "ADManager.showAD(pos_2)", "GameManager.Gameover",
                                               "ADManager.showAD(pos_3)"}));
  journal.clear();

  build();  // the answer to the store's video arrives after the scene was left
  frames(1);
  lives().addlife();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(prefs().getInt("videoadviewcount", -1), 2);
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
