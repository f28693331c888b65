/*
 * Checks the two offer dialogs, retry and continue, from sliding in to the single outcome that
 * follows an answer. A shown panel slides from its rest position to a fixed offset; an answer
 * hides it at once, while the slide back to rest may still be waiting or running. Declining calls
 * the game only after that slide, whereas accepting asks for a video straight away. Calls to other
 * objects land in one shared journal, so tests can check both when an outcome happens and that it
 * happens only once. The last tests cover panels that cannot be animated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lives/lives_fixture.h"
#include "tween/curves/curves.h"

namespace lives_test {
namespace {

const engine::vec2 kShown = progress::LifeManager::kShownOffset;

class OfferDialogs : public LivesFixture {
 protected:
  void SetUp() override {
    LivesFixture::SetUp();
    setClock(may2024(15, 10));
    build();
    frames(1);
  }
};

TEST_F(OfferDialogs, RestInactiveAndSlideInOverSixTenthsOfASecond) {
  engine::GameObject& panel = retryPanel();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(continuePanel().activeSelf());

  lives().showviewadDialog();
  EXPECT_TRUE(panel.activeSelf());
  frames(6);  // 0.1 s of 0.6: the exponential ease-out has covered most of the way
  const float early = offset(panel, lives().addlifeSlide()).x;
  // At constant speed the panel would have covered only about 133 of 800 units after 0.1 s, so
  // this bound tells the ease-out from a linear slide.
  EXPECT_GT(early, 400);
  EXPECT_LT(early, 790);
  frames(30);
  EXPECT_GT(offset(panel, lives().addlifeSlide()).x, 799.5f);
  // By now 36 frames, nominally 0.6 s, have passed. Two more absorb rounding in the summed frame
  // times before the exact position is compared.
  frames(2);
  EXPECT_EQ(offset(panel, lives().addlifeSlide()), kShown);
  EXPECT_FALSE(lives().addlifeSlide().busy());
  EXPECT_TRUE(journal.empty());
}

// Declining hides the panel at once; the outcome follows the 0.1 s slide-out, once.
struct DeclineCase {
  const char* name;
  // Member pointers let one test body drive both dialogs through their own show and decline
  // methods.
  void (progress::LifeManager::*show)();
  void (progress::LifeManager::*decline)();
  bool continueOffer;
  const char* outcome;
};

const DeclineCase kDeclines[] = {
    {"Retry", &progress::LifeManager::showviewadDialog, &progress::LifeManager::viewadDialogcancel,
     false, "GameManager.levelUp"},
    {"Continue", &progress::LifeManager::showcontinusDialog,
     &progress::LifeManager::continusDialogcancel, true, "GameManager.Gameover"},
};

class Decline : public OfferDialogs, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(Decline, HidesAtOnceAndRunsItsOutcomeAfterTheSlideOut) {
  const DeclineCase& c = GetParam();
  engine::GameObject& panel = c.continueOffer ? continuePanel() : retryPanel();
  const progress::PanelSlide& slide =
      c.continueOffer ? lives().continusSlide() : lives().addlifeSlide();
  (lives().*c.show)();
  // Lets the slide-in finish first; a decline during it would have to wait, and the frame counts
  // below would no longer fit.
  seconds(1);
  // A value other than 1 makes it visible whether the decline changes the time scale.
  app().setTimeScale(0.5f);

  (lives().*c.decline)();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_EQ(app().time().timeScale(), c.continueOffer ? 1.0f : 0.5f)
      << "only the continue offer's decline restores the time scale";
  // Puts both cases back to full speed, so that the frame counts below mean the same time for
  // each.
  app().setTimeScale(1);
  // Five frames are about 0.083 s, still inside the 0.1 s slide; the four after them bring it to
  // 0.15 s, past its end.
  frames(5);
  EXPECT_TRUE(journal.empty()) << "the outcome waits for the 0.1 s slide";
  frames(4);
  EXPECT_EQ(journal, std::vector<std::string>{c.outcome});
  EXPECT_EQ(offset(panel, slide), engine::vec2(0, 0));
  // More time must not run the outcome a second time.
  seconds(1);
  EXPECT_EQ(journal.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Offers, Decline, ::testing::ValuesIn(kDeclines),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OfferDialogs, AcceptingAsksForTheOffersVideoAndSlidesOut) {
  // Starts from a value that neither offer sets, so the change to 0 for the retry offer can be
  // seen. The continue offer sets 1 further down.
  lives().adtype = 2;
  lives().showviewadDialog();
  seconds(1);
  lives().viewadDialogsubmit();
  EXPECT_EQ(lives().adtype, 0);
  // No frame has run since the submit, so the video request does not wait for the slide-out.
  EXPECT_EQ(journal, std::vector<std::string>{"ADManager.showAD(pos_1)"});
  EXPECT_FALSE(retryPanel().activeSelf());
  seconds(0.6);
  EXPECT_EQ(offset(retryPanel(), lives().addlifeSlide()), engine::vec2(0, 0));

  lives().showcontinusDialog();
  seconds(1);
  lives().continusDialogsubmit();
  EXPECT_EQ(lives().adtype, 1);
  EXPECT_EQ(journal.back(), "ADManager.showAD(pos_2)");
  seconds(0.7);
  EXPECT_EQ(offset(continuePanel(), lives().continusSlide()), engine::vec2(0, 0));
  EXPECT_EQ(journal.size(), 2u) << "accepting leaves the next step to the video's outcome";
}

// A press while the panel is still sliding in (the scheduler would refuse a second slide on it):
// the press takes effect once, and the panel still ends hidden at its rest position.
struct PressCase {
  const char* name;
  bool continueOffer;
  // Names the child button to press, which is also the name of the operation it triggers.
  const char* button;
  const char* outcome;
};

const PressCase kPresses[] = {
    {"RetryDecline", false, "viewadDialogcancel", "GameManager.levelUp"},
    {"RetryAccept", false, "viewadDialogsubmit", "ADManager.showAD(pos_1)"},
    {"ContinueDecline", true, "continusDialogcancel", "GameManager.Gameover"},
    {"ContinueAccept", true, "continusDialogsubmit", "ADManager.showAD(pos_2)"},
};

class PressWhileSliding : public OfferDialogs, public ::testing::WithParamInterface<PressCase> {
 protected:
  engine::GameObject& panel() { return GetParam().continueOffer ? continuePanel() : retryPanel(); }
  const progress::PanelSlide& slide() {
    return GetParam().continueOffer ? lives().continusSlide() : lives().addlifeSlide();
  }
  void show() {
    if (GetParam().continueOffer) {
      lives().showcontinusDialog();
    } else {
      lives().showviewadDialog();
    }
  }
};

TEST_P(PressWhileSliding, TakesEffectOnceAndThePanelReturnsToRest) {
  show();
  frames(12);  // 0.2 s into the 0.6 s slide
  ASSERT_TRUE(slide().busy());
  // Goes through the real button instead of calling the manager, so the wiring of the dialog is
  // tested too.
  click(buttonOf(panel(), GetParam().button));
  EXPECT_FALSE(panel().activeSelf());

  // Covers the remaining 0.4 s of the slide-in and the slide-out after it, with time to spare for
  // a repeated outcome to show itself.
  seconds(2);
  EXPECT_EQ(journal, std::vector<std::string>{GetParam().outcome});
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(offset(panel(), slide()), engine::vec2(0, 0));
  EXPECT_FALSE(slide().busy());

  // The next offer slides in to the same shown place, not 800 units further.
  show();
  seconds(1);
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_EQ(offset(panel(), slide()), kShown);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressWhileSliding, ::testing::ValuesIn(kPresses),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(OfferDialogs, ADeclineRightAfterShowingWaitsForTheSlideInThenSlidesOut) {
  lives().showviewadDialog();
  lives().viewadDialogcancel();
  // Half a second, so the 0.6 s slide-in is still running although the panel is already hidden.
  frames(30);
  EXPECT_TRUE(journal.empty()) << "the slide-out follows the slide-in";
  seconds(1);
  EXPECT_EQ(journal, std::vector<std::string>{"GameManager.levelUp"});
  EXPECT_EQ(offset(retryPanel(), lives().addlifeSlide()), engine::vec2(0, 0));
}

TEST_F(OfferDialogs, AShowWhileTheSlideOutRunsAppearsOnceThatOneHasFinished) {
  lives().showcontinusDialog();
  seconds(1);
  lives().continusDialogcancel();
  // Called in the same frame as the decline, while the panel is still on its way back to rest.
  lives().showcontinusDialog();
  EXPECT_FALSE(continuePanel().activeSelf()) << "it appears at rest, not mid-slide";
  // Enough for the 0.1 s slide-out followed by the 0.6 s slide-in. The earlier decline must still
  // reach its outcome even though a new show is waiting.
  seconds(1);
  EXPECT_EQ(journal, std::vector<std::string>{"GameManager.Gameover"});
  EXPECT_TRUE(continuePanel().activeSelf());
  EXPECT_EQ(offset(continuePanel(), lives().continusSlide()), kShown);
}

TEST_F(OfferDialogs, APanelSomethingElseIsSlidingJumpsInsteadOfStalling) {
  engine::RectTransform* rect = retryPanel().rectTransform();
  // A foreign slide of 5 s occupies the panel, so the scheduler refuses the dialog's own slides.
  tween::Juice::Instance->Tween(rect, 5, {0, 10}, tween::Curves::Linear());
  lives().showviewadDialog();
  lives().viewadDialogcancel();
  // No frame has run, so the outcome came directly from the decline call. Waiting for a slide that
  // was refused would leave the game stuck.
  EXPECT_EQ(journal, std::vector<std::string>{"GameManager.levelUp"});
  EXPECT_FALSE(lives().addlifeSlide().busy());
  // One warning for the refused slide-in and one for the refused slide-out.
  EXPECT_EQ(logs("warning").size(), 2u);
}

using NoScheduler = LivesFixture;

TEST_F(NoScheduler, DialogsJumpAndDeclinesStillReachTheirOutcome) {
  setClock(may2024(15, 10));
  // Leaves out the object that carries the tween scheduler, so no slide can be started at all.
  build({.scheduler = false});
  frames(1);
  lives().showviewadDialog();
  // The panel is at its end position without a frame in between, and the decline below brings it
  // back to rest in the same way.
  EXPECT_EQ(offset(retryPanel(), lives().addlifeSlide()), kShown);
  lives().viewadDialogcancel();
  EXPECT_EQ(journal, std::vector<std::string>{"GameManager.levelUp"});
  EXPECT_EQ(offset(retryPanel(), lives().addlifeSlide()), engine::vec2(0, 0));
  // Show and decline each log one warning.
  EXPECT_EQ(logs("warning").size(), 2u);
}

}  // namespace
}  // namespace lives_test
