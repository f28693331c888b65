/*
 * Checks which buttons a host screen offers and how a mouse click on them turns into an action.
 * The layout and the back key's action are static and follow from the state alone, while press and
 * release work on a view that remembers the button pressed in between. Button positions are looked
 * up by action, so the tests survive a change of layout.
 */
#include "frontend/host/host_screen_view.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

HostScreenState showing(HostScreenKind kind) { return {kind, 3}; }

// ADD_FAILURE doesn't stop the test: it is marked as failed and goes on with the origin.
engine::vec2 centreOf(const HostScreenState& s, HostAction action) {
  for (const auto& b : HostScreenView::buttons(s)) {
    if (b.action == action) return b.rect.center();
  }
  ADD_FAILURE() << "no such button";
  return {};
}

TEST(HostScreenView, EachScreenOffersItsChoices) {
  struct Case {
    HostScreenKind kind;
    std::vector<HostAction> actions;
    std::optional<HostAction> back;
  };
  const Case cases[] = {
      {HostScreenKind::None, {}, std::nullopt},
      {HostScreenKind::Login,
       {HostAction::LoginConfirm, HostAction::LoginCancel},
       HostAction::LoginCancel},
      {HostScreenKind::Video, {HostAction::VideoClose}, HostAction::VideoClose},
      {HostScreenKind::ExitConfirm,
       {HostAction::ExitCancel, HostAction::ExitConfirm},
       HostAction::ExitCancel},
  };
  for (const Case& c : cases) {
    std::vector<HostAction> actions;
    for (const auto& b : HostScreenView::buttons(showing(c.kind))) {
      actions.push_back(b.action);
      EXPECT_GT(b.rect.size().x, 80) << "big enough for a finger";
      EXPECT_GT(b.rect.size().y, 80);
    }
    // Compares the order too, which other tests rely on when they take buttons()[0] as the login
    // button.
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(HostScreenView::backAction(showing(c.kind)), c.back);
  }
}

TEST(HostScreenView, AClickIsPressAndReleaseOnTheSameButton) {
  HostScreenView view;
  const HostScreenState exit = showing(HostScreenKind::ExitConfirm);
  const engine::vec2 quit = centreOf(exit, HostAction::ExitConfirm);
  const engine::vec2 stay = centreOf(exit, HostAction::ExitCancel);

  view.press(exit, quit);
  EXPECT_EQ(view.release(exit, quit), HostAction::ExitConfirm);

  view.press(exit, quit);
  EXPECT_EQ(view.release(exit, stay), std::nullopt) << "slid off to another button";

  view.press(exit, {10, 10});
  EXPECT_EQ(view.release(exit, stay), std::nullopt) << "pressed outside every button";

  // The release before this one must have cleared the remembered press, even though it gave no
  // action.
  EXPECT_EQ(view.release(exit, stay), std::nullopt) << "a release without a press";
}

}  // namespace
}  // namespace frontend
