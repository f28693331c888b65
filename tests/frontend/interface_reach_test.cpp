// Whether a player can read and reach the interface: every text against what is drawn behind
// it, every button against its surroundings, and the sizes of buttons and texts on small phone
// pages. The colours and rectangles are read from the built scenes, the host's sheets and the
// pause notice as they are drawn, not from a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/host/host_screen_view.h"
#include "frontend/ui/pause_view.h"

namespace frontend {
namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// Contrast thresholds: text, large text (24 CSS px and up), and the shape of a control.
constexpr double kText = 4.5;
constexpr double kLargeText = 3.0;
constexpr double kControl = 3.0;
constexpr double kLargePixels = 24;
constexpr double kMinTargetPixels = 44;
constexpr double kMinTextPixels = 14;
// The narrowest phone page: CSS pixels per canvas unit there decide what is "large".
constexpr float kNarrowPage = 360;

double channel(float c) {
  const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double luminance(vec3 c) {
  return 0.2126 * channel(c.x) + 0.7152 * channel(c.y) + 0.0722 * channel(c.z);
}
double contrast(vec3 a, vec3 b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
/// `layers` blended in order over `base`, as the frame's blending does.
vec3 over(vec3 base, const std::vector<vec4>& layers) {
  for (const vec4& l : layers) base = glm::mix(base, vec3(l), l.w);
  return base;
}

/// A shape drawn on the interface and the colours it may be seen over.
struct Drawn {
  std::string what;
  engine::Rect rect;
  vec4 color;
  bool text = false;
  int fontSize = 0;
  bool control = false;
  std::vector<vec4> behind;  ///< the shapes under it, back to front
};

/// The worst contrast of `d` over any of `bases`.
double worstContrast(const Drawn& d, const std::vector<vec3>& bases) {
  double worst = 1e9;
  for (const vec3& base : bases) {
    const vec3 back = over(base, d.behind);
    worst = std::min(worst, contrast(over(back, {d.color}), back));
  }
  return worst;
}

bool contains(const engine::Rect& r, vec2 p) { return r.contains(p); }

bool isAncestorOrSelf(const engine::GameObject& a, const engine::GameObject& of) {
  for (const engine::Transform* t = &of.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &a) return true;
  }
  return false;
}

/// Every text and button of the loaded scenes in drawing order, with the images drawn before
/// each under its centre that show with it: its own and its ancestors' (a dialog's panel), and
/// the ones on screen now (a bar, a backdrop). Hidden dialogs count as shown.
std::vector<Drawn> sceneShapes(const engine::App& app) {
  struct Image {
    const engine::GameObject* object;
    engine::Rect rect;
    vec4 color;
  };
  std::vector<Image> images;
  std::vector<Drawn> out;
  std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
    const engine::RectTransform* rt = o.rectTransform();
    if (!rt) return;
    const engine::Rect rect = rt->canvasRect();
    // A control is seen against what is around it; a text also against its own backing.
    auto under = [&](const engine::GameObject& self, bool ownImage) {
      std::vector<vec4> behind;
      for (const Image& i : images) {
        if ((i.object == &self && !ownImage) || !contains(i.rect, rect.center())) continue;
        // Buttons sharing a place take turns (a skin is owned or not): none backs another.
        const bool mine = isAncestorOrSelf(*i.object, self);
        if (!mine && i.object->getComponent<engine::Button>()) continue;
        if (mine || i.object->activeInHierarchy()) behind.push_back(i.color);
      }
      return behind;
    };
    const auto* image = o.getComponent<engine::Image>();
    if (image && o.getComponent<engine::Button>())
      out.push_back({o.name(), rect, image->color, false, 0, true, under(o, false)});
    if (image) images.push_back({&o, rect, image->color});
    if (const auto* text = o.getComponent<engine::Text>())
      out.push_back({o.name(), rect, text->color, true, text->fontSize, false, under(o, true)});
    for (const engine::Transform* child : o.transform().children()) visit(child->gameObject());
  };
  std::vector<std::pair<int, const engine::GameObject*>> roots;
  app.forEachObject([&](engine::GameObject& o) {
    if (o.transform().parent()) return;
    if (const auto* c = o.getComponent<engine::Canvas>()) roots.emplace_back(c->sortOrder, &o);
  });
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, root] : roots) visit(*root);
  return out;
}

/// The shapes of a screen the frontend draws itself, each text over the shapes before it.
std::vector<Drawn> pieceShapes(const std::string& screen, const std::vector<UiPiece>& pieces,
                               const std::vector<engine::Rect>& buttons) {
  std::vector<Drawn> out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const UiPiece& p = pieces[i];
    std::vector<vec4> behind;
    for (std::size_t k = 0; k < i; ++k) {
      if (contains(pieces[k].rect, p.rect.center()) && pieces[k].shape != UiShape::Text &&
          !(pieces[k].rect.min == p.rect.min && pieces[k].rect.max == p.rect.max))
        behind.push_back(pieces[k].color);
    }
    const bool text = p.shape == UiShape::Text;
    const bool control =
        !text && std::any_of(buttons.begin(), buttons.end(), [&](const engine::Rect& b) {
          return b.min == p.rect.min && b.max == p.rect.max;
        });
    if (!text && !control) continue;
    if (text) {
      // A caption sits on its own button.
      for (std::size_t k = 0; k < i; ++k) {
        if (pieces[k].rect.min == p.rect.min && pieces[k].rect.max == p.rect.max)
          behind.push_back(pieces[k].color);
      }
    }
    out.push_back({screen + " " + (text ? p.text : "button"), p.rect, p.color, text, p.fontSize,
                   control, behind});
  }
  return out;
}

std::vector<engine::Rect> areas(const HostScreenState& state, vec2 canvas) {
  std::vector<engine::Rect> out;
  for (const auto& b : HostScreenView::buttons(state, canvas)) out.push_back(b.rect);
  return out;
}

const HostScreenState kHostScreens[] = {
    {HostScreenKind::Login, 0}, {HostScreenKind::Video, 3}, {HostScreenKind::ExitConfirm, 0}};
// The pause menu of the browser (no fullscreen) and of the desktop's window (the longest).
const PauseChoices kPauseMenus[] = {{}, {false, 0.4f, false, true, true}};

class InterfaceReach : public testing::Test {
 protected:
  /// Opens `scene` on a screen of `screen` pixels and lets its opening (panels growing in)
  /// play out.
  hoops::Game& open(const std::string& scene, vec2 screen = {1080, 1920}) {
    hoops::LaunchOptions launch;
    launch.screen = screen;
    // One game at a time: each installs its host as the process's bridge.
    game_.reset();
    game_ = std::make_unique<hoops::Game>(launch);
    EXPECT_TRUE(game_->open(scene));
    for (int i = 0; i < 120; ++i) game_->frame(1.0f / 60);
    return *game_;
  }
  /// Every scene's name.
  std::vector<std::string> sceneNames() {
    game_.reset();
    game_ = std::make_unique<hoops::Game>(hoops::LaunchOptions{});
    return game_->app().sceneNames();
  }
  std::unique_ptr<hoops::Game> game_;
};

TEST_F(InterfaceReach, EveryTextAndButtonStandsOutFromWhatIsBehindIt) {
  const std::vector<std::string> scenes = sceneNames();
  std::ostringstream faults;
  int checked = 0;
  auto check = [&](const std::vector<Drawn>& shapes, const std::vector<vec3>& bases,
                   const std::string& where, float unitsPerPixel) {
    for (const Drawn& d : shapes) {
      ++checked;
      const double pixels = d.fontSize / unitsPerPixel;
      const double needed = d.control ? kControl : pixels >= kLargePixels ? kLargeText : kText;
      const double got = worstContrast(d, bases);
      if (got < needed)
        faults << where << ": " << d.what << " " << got << ":1 (needs " << needed << ")\n";
    }
  };
  for (const std::string& scene : scenes) {
    engine::App& app = open(scene).app();
    // The camera's clear colour is behind a scene's interface; where a court is drawn, its
    // wood and lights may be anything from dark to bright.
    std::vector<vec3> bases;
    bool court = false;
    app.forEachObject([&](engine::GameObject& o) {
      if (const auto* cam = o.getComponent<engine::Camera>(); cam && cam->isMain)
        bases.push_back(vec3(cam->background));
      if (const auto* m = o.getComponent<engine::MeshRenderer>())
        court = court || m->mesh == engine::MeshKind::Court;
    });
    if (bases.empty() || court) bases = {vec3(0), vec3(1)};
    const std::vector<Drawn> shapes = sceneShapes(app);
    if (court) {
      for (const Drawn& d : shapes) {
        EXPECT_FALSE(d.text && d.behind.empty())
            << scene << ": " << d.what << " is drawn straight over the court";
      }
    }
    check(shapes, bases, scene, app.canvasSize().x / kNarrowPage);
  }
  const vec2 canvas = engine::Canvas::kReferenceSize;
  HostScreenView view;
  for (const HostScreenState& s : kHostScreens) {
    check(pieceShapes("host sheet", view.pieces(s, canvas), areas(s, canvas)), {vec3(0), vec3(1)},
          "host", canvas.x / kNarrowPage);
  }
  for (const PauseChoices& choices : kPauseMenus) {
    std::vector<engine::Rect> menuButtons;
    for (const PauseView::Button& b : PauseView::buttons(canvas, choices))
      menuButtons.push_back(b.rect);
    check(pieceShapes("pause", PauseView::pieces(canvas, choices), menuButtons), {vec3(0), vec3(1)},
          "pause menu", canvas.x / kNarrowPage);
  }
  EXPECT_GT(checked, 80);
  EXPECT_EQ(faults.str(), "");
}

TEST_F(InterfaceReach, ButtonsAndTextsAreLargeEnoughOnSmallPhonePages) {
  const std::vector<std::string> scenes = sceneNames();
  // Pages in CSS pixels, which the engine's screen is here.
  for (const vec2 page : {vec2(360, 640), vec2(390, 844)}) {
    SCOPED_TRACE(std::to_string(page.x) + "x" + std::to_string(page.y));
    std::ostringstream faults;
    int buttons = 0;
    auto checkTarget = [&](const std::string& what, const engine::Rect& r, float perUnit) {
      ++buttons;
      const vec2 size = r.size() * perUnit;
      if (size.x < kMinTargetPixels || size.y < kMinTargetPixels)
        faults << what << " is " << size.x << "x" << size.y << " px\n";
    };
    auto checkText = [&](const std::string& what, int fontSize, float perUnit) {
      if (static_cast<float>(fontSize) * perUnit < kMinTextPixels)
        faults << what << " text is " << static_cast<float>(fontSize) * perUnit << " px\n";
    };
    for (const std::string& scene : scenes) {
      engine::App& app = open(scene, page).app();
      const float perUnit = app.screenSize().x / app.canvasSize().x;
      app.forEachObject([&](engine::GameObject& o) {
        const engine::RectTransform* rt = o.rectTransform();
        if (!rt) return;
        if (o.getComponent<engine::Button>())
          checkTarget(scene + " " + o.name(), rt->canvasRect(), perUnit);
        if (const auto* text = o.getComponent<engine::Text>())
          checkText(scene + " " + o.name(), text->fontSize, perUnit);
      });
    }
    const vec2 canvas = engine::Canvas::sizeFor(page);
    const float perUnit = page.x / canvas.x;
    HostScreenView view;
    for (const HostScreenState& s : kHostScreens) {
      for (const engine::Rect& r : areas(s, canvas)) checkTarget("host button", r, perUnit);
      for (const UiPiece& p : view.pieces(s, canvas)) {
        if (p.shape == UiShape::Text) checkText("host " + p.text, p.fontSize, perUnit);
      }
    }
    for (const PauseChoices& choices : kPauseMenus) {
      for (const PauseView::Button& b : PauseView::buttons(canvas, choices))
        checkTarget("pause menu button", b.rect, perUnit);
      for (const UiPiece& p : PauseView::pieces(canvas, choices)) {
        if (p.shape == UiShape::Text) checkText("pause " + p.text, p.fontSize, perUnit);
      }
    }
    EXPECT_GT(buttons, 20);
    EXPECT_EQ(faults.str(), "");
  }
}

TEST_F(InterfaceReach, TheGameScreenKeepsItsBarsAtTheEdgesOfATallPhoneAndClearOfItsNotch) {
  // A 390 x 844 page with a 47 px notch band and a 34 px home bar.
  engine::App& app = open("game", {390, 844}).app();
  app.setSafeInsets({47, 34});
  const float perUnit = app.screenSize().x / app.canvasSize().x;
  auto screenRect = [&](const char* name) {
    const engine::GameObject* o = nullptr;
    app.forEachObject([&](engine::GameObject& g) {
      if (!o && g.name() == name) o = &g;
    });
    EXPECT_NE(o, nullptr) << name;
    const engine::Rect r = o ? o->rectTransform()->canvasRect() : engine::Rect{};
    return engine::Rect{r.min * perUnit, r.max * perUnit};
  };
  const engine::Rect bar = screenRect("topBar");
  EXPECT_GE(bar.max.y, 844) << "the bar reaches the top edge, under the notch";
  for (const char* label : {"levelLabel", "timeLabel", "scoreLabel"}) {
    const engine::Rect r = screenRect(label);
    EXPECT_LE(r.max.y, 844 - 47 + 0.5f) << label << " is clear of the notch";
    EXPECT_GE(r.max.y, 844 - 47 - 30) << label << " stays at the top";
    EXPECT_GE(r.min.y, bar.min.y) << label << " is on the bar";
  }
  // The same screen turned 9:16 and back keeps the labels at the top.
  app.setScreenSize({360, 640});
  app.setSafeInsets({});
  const float perUnit16 = app.screenSize().x / app.canvasSize().x;
  engine::GameObject* level = app.find("levelLabel");
  ASSERT_NE(level, nullptr);
  EXPECT_NEAR(level->rectTransform()->canvasRect().max.y * perUnit16, 640 - 35 * perUnit16, 0.5f);
}

}  // namespace
}  // namespace frontend
