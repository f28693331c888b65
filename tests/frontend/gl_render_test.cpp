// Renders small scenes offscreen (Mesa llvmpipe) and checks the pictures a player would see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/audio/sound_player.h"
#include "frontend/desktop/desktop.h"
#include "frontend/host/host_screen_view.h"
#include "frontend/image/png.h"
#include "frontend/render/frame_renderer.h"
#include "tests/frontend/picture_probe.h"

namespace frontend {
namespace {

using engine::vec2;
using engine::vec3;
using engine::vec4;

// Half of the 1080 x 1920 canvas along each axis, the space in which the checks below give their
// points and rectangles. Canvas y grows upward, so a rectangle from 1500 to 1690 lies below one
// from 1700 to 1820.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

using probe::difference;
using probe::Probe;
using probe::Rgb;

Rgb atCanvas(const Picture& p, vec2 c) { return Probe(p).atCanvas(c); }

template <class F>
int countIn(const Picture& p, const engine::Rect& canvas, F test) {
  return Probe(p).count(canvas, test);
}

// All tests of the suite share one desktop, and with it one renderer and its target, while gtest
// builds a new fixture, and so a new app_, for each test. Scenes therefore never carry over from
// test to test, but whatever the renderer keeps between draws can.
class GlRender : public testing::Test {
 protected:
  // release() hands the desktop over to the raw static pointer, so TearDownTestSuite has to delete
  // it. A null result is kept as it is and reported by SetUp.
  static void SetUpTestSuite() { desktop_ = probe::offscreenDesktop(kWidth, kHeight).release(); }
  static void TearDownTestSuite() {
    delete desktop_;
    desktop_ = nullptr;
  }

  // A fatal failure in SetUp makes gtest skip the test body, which is why the bodies and draw()
  // use desktop_ without checking it.
  void SetUp() override { ASSERT_NE(desktop_, nullptr); }

  /// Builds the scene with `build` and loads it.
  void scene(std::function<void(engine::Scene&)> build) {
    // The builder has run by the time loadSceneNow returns, so pointers it fills through its
    // captures can be used right after scene(). The app keeps the builder, whose captured
    // references are valid only while the test body runs: don't load "test" again after that.
    app_.registerScene("test", std::move(build));
    ASSERT_TRUE(app_.loadSceneNow("test"));
  }

  // Draws the app as it stands and advances no time: two calls in a row show the same instant, and
  // a test that needs time to pass calls app_.frame itself. Each result holds its own pixels, so
  // an earlier picture can be compared with a later one. Without a pointer nothing is hovered.
  Picture draw(std::optional<vec2> pointer = std::nullopt, FrameRenderer::Overlay overlay = {}) {
    desktop_->renderer().draw(app_, {kWidth, kHeight}, pointer, overlay);
    return {kWidth, kHeight, desktop_->renderer().target().readPixels()};
  }

  // The shared test court: a camera 5 m in front of a ball, the floor, a lamp.
  static engine::Camera& camera(engine::Scene& s) {
    engine::GameObject& cam = s.create("cam");
    // The camera looks level along +z at height 1.6, so a thing at x = 0, y = 1.6 lands in the
    // middle of the picture and a smaller z brings it nearer.
    cam.transform().setPosition({0, 1.6f, -5});
    cam.transform().lookAt({0, 1.6f, 0});
    return cam.addComponent<engine::Camera>();
  }
  static engine::MeshRenderer& mesh(engine::Scene& s, const char* name, engine::MeshKind kind,
                                    vec3 at, vec3 size, vec4 color) {
    engine::GameObject& o = s.create(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.mesh = kind;
    r.size = size;
    r.material->color = color;
    // Returned so that a test can go on to set what the arguments leave out, such as the skin, the
    // transparency or the visibility.
    return r;
  }
  static engine::GameObject& canvas(engine::Scene& s) {
    engine::GameObject& c = s.createUi("Canvas", nullptr);
    c.addComponent<engine::Canvas>();
    return c;
  }
  // A UI element centred at `center` (canvas pixels) of `size`.
  static engine::GameObject& element(engine::Scene& s, const char* name, engine::GameObject& parent,
                                     vec2 center, vec2 size) {
    engine::GameObject& o = s.createUi(name, &parent);
    engine::RectTransform& rt = *o.rectTransform();
    // With both anchors on the parent's lower left corner, sizeDelta is the size itself and the
    // position counts from that corner. For a child of another element `center` is thus relative
    // to that parent: {400, 50} is the middle of an 800 x 100 panel wherever the panel stands.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.sizeDelta = size;
    rt.setAnchoredPosition(center);
    return o;
  }

  engine::App app_;
  static Desktop* desktop_;
};

Desktop* GlRender::desktop_ = nullptr;

// Compares two separate paths to the screen: the camera's own projection says where the ball
// should be, and the drawn picture must have its colour there.
TEST_F(GlRender, TheBallIsWhereTheCameraPutsIt) {
  engine::Camera* cam = nullptr;
  engine::MeshRenderer* ball = nullptr;
  scene([&](engine::Scene& s) {
    cam = &camera(s);
    mesh(s, "court", engine::MeshKind::Court, {0, 0, 4}, {15, 0, 14}, {0.86f, 0.62f, 0.38f, 1});
    // Off centre, so a mirrored projection would miss it.
    ball =
        &mesh(s, "ball", engine::MeshKind::Ball, {1.2f, 2.4f, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1, 1});
  });
  const vec3 p = cam->worldToScreenPoint(ball->transform().position());
  // A positive z means in front of the camera; behind it, x and y would say nothing about the
  // picture.
  ASSERT_GT(p.z, 0);
  ASSERT_GT(p.x, 540) << "right of centre on screen";
  ASSERT_GT(p.y, 960) << "above centre on screen";
  // The ball is about 80 canvas pixels across here; most of its middle is leather orange
  // (the seams cross it).
  const engine::Rect middle{{p.x - 20, p.y - 20}, {p.x + 20, p.y + 20}};
  const auto orange = [](Rgb c) { return c.r > 90 && c.r > c.g && c.g > c.b; };
  EXPECT_GT(countIn(draw(), middle, orange), 250);
  // The court's colour also has r > g > b and would pass as orange. Drawing once more without the
  // ball shows that none of the counted pixels were the floor's.
  ball->visible = false;
  EXPECT_EQ(countIn(draw(), middle, orange), 0) << "the orange came from the ball";
}

TEST_F(GlRender, LabelsHoldTheirTextInsideTheirRectangle) {
  engine::Text* label = nullptr;
  // 600 x 120 canvas pixels. The clear zones checked below start 10 under it and 60 to its right,
  // which leaves room for soft glyph edges.
  const engine::Rect rect{{40, 1700}, {640, 1820}};
  scene([&](engine::Scene& s) {
    camera(s);
    engine::GameObject& c = canvas(s);
    label = &element(s, "scoreLabel", c, rect.center(), rect.size()).addComponent<engine::Text>();
    label->setText("当前分数:12");
    label->fontSize = 60;
    label->align = engine::TextAlign::Left;
  });
  const auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  const Picture shown = draw();
  EXPECT_GT(countIn(shown, rect, white), 150);
  EXPECT_EQ(countIn(shown, {{40, 1500}, {640, 1690}}, white), 0) << "nothing spills below";
  EXPECT_EQ(countIn(shown, {{700, 1700}, {1080, 1820}}, white), 0)
      << "left aligned: the right stays clear";
  // The same rectangle must lose all its white with the text, so the white counted before was the
  // label's.
  label->setText("");
  EXPECT_EQ(countIn(draw(), rect, white), 0);
}

TEST_F(GlRender, ButtonsLightUpUnderThePointerAndShrinkWhenPressed) {
  engine::Button* button = nullptr;
  const vec2 centre{540, 600};
  const vec2 size{400, 160};
  scene([&](engine::Scene& s) {
    camera(s);
    engine::GameObject& c = canvas(s);
    engine::GameObject& b = element(s, "okButton", c, centre, size);
    auto& image = b.addComponent<engine::Image>();
    image.color = {0.2f, 0.5f, 0.8f, 1};
    button = &b.addComponent<engine::Button>();
  });
  // The button spans x from 340 to 740, so this point, 346, lies 194 of 200 from the centre. Any
  // shrink about the centre to less than 97 % uncovers it and shows the background there.
  const vec2 nearEdge{centre.x - size.x * 0.5f + 6, centre.y};
  const Picture idle = draw();
  const Picture hover = draw(centre);
  EXPECT_GT(atCanvas(hover, centre).sum(), atCanvas(idle, centre).sum() + 15);
  // {60, 60} is outside the button, so the picture must match the one without a pointer exactly:
  // having a pointer at all changes nothing.
  EXPECT_EQ(difference(atCanvas(draw(vec2{60, 60}), centre), atCanvas(idle, centre)), 0)
      << "pointer elsewhere";
  // Set directly, with no input event, because only the drawing of the state is tested here. The
  // pointer stays on the button, so the pressed look must win over the brighter hover look.
  button->pressed = true;
  const Picture pressed = draw(centre);
  EXPECT_LT(atCanvas(pressed, centre).sum(), atCanvas(idle, centre).sum() - 30);
  EXPECT_GT(difference(atCanvas(pressed, nearEdge), atCanvas(idle, nearEdge)), 100)
      << "the edge moved inwards";
}

TEST_F(GlRender, SlidersFillsAndGroupsShowTheirState) {
  engine::Slider* slider = nullptr;
  engine::Image* fill = nullptr;
  engine::CanvasGroup* group = nullptr;
  scene([&](engine::Scene& s) {
    camera(s);
    engine::GameObject& c = canvas(s);
    // Spans x from 140 to 940, so a value of 0.5 ends the fill at 540. The checks stop at 530 and
    // start again at 560 to stay clear of that edge.
    slider = &element(s, "timeSlider", c, {540, 1000}, {800, 60}).addComponent<engine::Slider>();
    slider->setValue(0.5f);
    slider->fillColor = {1, 0.6f, 0.1f, 1};
    engine::GameObject& panel = element(s, "panel", c, {540, 500}, {800, 100});
    group = &panel.addComponent<engine::CanvasGroup>();
    // Fills the panel exactly, from x 140 to 940 and y 450 to 550. A fillAmount of 0.25 covers 200
    // of the 800, up to x = 340, which lies between the two checked rectangles.
    fill = &element(s, "bar", panel, {400, 50}, {800, 100}).addComponent<engine::Image>();
    fill->color = {0.1f, 0.9f, 0.2f, 1};
    fill->fillAmount = 0.25f;
  });
  const auto orange = [](Rgb p) { return p.r > 200 && p.g > 110 && p.g < 190 && p.b < 80; };
  const auto green = [](Rgb p) { return p.g > 180 && p.r < 80; };
  Picture p = draw();
  EXPECT_GT(countIn(p, {{150, 985}, {530, 1015}}, orange), 1500) << "left half filled";
  EXPECT_EQ(countIn(p, {{560, 985}, {930, 1015}}, orange), 0) << "right half empty";
  EXPECT_GT(countIn(p, {{145, 460}, {330, 540}}, green), 3000) << "first quarter of the bar";
  EXPECT_EQ(countIn(p, {{350, 460}, {930, 540}}, green), 0);
  // Set on the panel, not on the bar: the bar's own colour keeps its alpha of 1, so it can only
  // vanish through its parent's group.
  group->alpha = 0;
  EXPECT_EQ(countIn(draw(), {{145, 460}, {330, 540}}, green), 0)
      << "a transparent group hides its children";
}

TEST_F(GlRender, TheFaderCoversEverything) {
  scene([&](engine::Scene& s) {
    camera(s);
    mesh(s, "ball", engine::MeshKind::Ball, {0, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1, 1});
  });
  // Near the lower left corner, far from the ball, so the sample shows the fade over the
  // background.
  const Rgb before = atCanvas(draw(), {100, 100});
  app_.fader().fadeTo("nowhere", {1, 0, 0, 1}, 1);
  // Half of the fade: the picture should be an even mix of what was there and pure red. Red then
  // tends to (before + 255) / 2 and green to half its old value, each give or take 25. The fade
  // never completes, so "nowhere" need not be a registered scene.
  app_.frame(0.5f);
  const Rgb half = atCanvas(draw(), {100, 100});
  EXPECT_NEAR(half.r, (before.r + 255) / 2, 25);
  EXPECT_NEAR(half.g, before.g / 2, 25);
}

TEST_F(GlRender, GlassLetsTheBallShowThrough) {
  engine::MeshRenderer* glass = nullptr;
  scene([&](engine::Scene& s) {
    camera(s);
    mesh(s, "ball", engine::MeshKind::Ball, {0, 1.6f, 0}, {1, 1, 1}, {1, 1, 1, 1});
    // At z = -1 the board stands between the camera at z = -5 and the ball at z = 0.
    glass = &mesh(s, "board", engine::MeshKind::Backboard, {0, 1.6f, -1}, {1.8f, 1.05f, 0.05f},
                  {0.82f, 0.92f, 1, 0.35f});
    glass->material->transparent = true;
    // Hidden for the first picture, so that both pictures come from one scene and differ by the
    // glass alone.
    glass->visible = false;
  });
  // A patch of the ball's upper left, clear of the seams and of the board's painted square.
  const engine::Rect patch{{450, 1040}, {510, 1080}};
  const auto warm = [](Rgb c) { return c.r > c.b + 20; };
  const Picture bare = draw();
  glass->visible = true;
  const Picture behindGlass = draw();
  // Two sides of the same rule: the glass must change the colour, yet the patch must stay warm.
  // Opaque glass would pass the first check and fail the count behind it, since its own colour has
  // more blue than red.
  EXPECT_GT(difference(atCanvas(bare, patch.center()), atCanvas(behindGlass, patch.center())), 20)
      << "the glass tints";
  EXPECT_GT(countIn(bare, patch, warm), 500);
  EXPECT_GT(countIn(behindGlass, patch, warm), 500) << "but the orange ball still shows";
}

TEST_F(GlRender, ManyBallsOfOneSizeShareADrawCall) {
  scene([&](engine::Scene& s) {
    camera(s);
    for (int i = 0; i < 40; ++i) {
      // A grid of 8 columns and 5 rows, x from -2 to 1.5 and y from 0.5 to 2.5. The skins take
      // turns, so balls must share the call even when their skins differ.
      mesh(s, "ball", engine::MeshKind::Ball,
           {static_cast<float>(i % 8) * 0.5f - 2, static_cast<float>(i / 8) * 0.5f + 0.5f, 0},
           {0.3f, 0.3f, 0.3f}, {1, 1, 1, 1})
          .material->skin = i % engine::kBallSkinCount;
    }
  });
  // The picture is not needed, but the statistics read next are those of the latest draw.
  draw();
  const SceneStats& stats = desktop_->renderer().sceneStats();
  EXPECT_EQ(stats.instances, 40u);
  EXPECT_LE(stats.drawCalls, 2) << "background and one instanced call";
}

TEST_F(GlRender, TheMeshCacheStaysBounded) {
  scene([&](engine::Scene& s) {
    camera(s);
    for (int i = 0; i < 600; ++i) {
      // Widths run from 0.1 to 0.699 in steps of 0.001, so no two boxes have the same size, and
      // one draw meets 600 sizes, more than the 512 meshes the cache may hold.
      mesh(s, "box", engine::MeshKind::Box, {0, 1, 0},
           {0.1f + 0.001f * static_cast<float>(i), 0.1f, 0.1f}, {1, 1, 1, 1});
    }
  });
  draw();
  EXPECT_LE(desktop_->renderer().sceneStats().cachedMeshes, 512u);
  EXPECT_EQ(desktop_->renderer().sceneStats().instances, 600u)
      << "every one was drawn all the same";
}

TEST_F(GlRender, PlayedParticlesLightUpAroundTheirEmitter) {
  engine::ParticleSystem* stars = nullptr;
  engine::Camera* cam = nullptr;
  scene([&](engine::Scene& s) {
    cam = &camera(s);
    engine::GameObject& o = s.create("psStar");
    o.transform().setPosition({0, 1.6f, 0});
    stars = &o.addComponent<engine::ParticleSystem>();
    stars->effect = std::string(engine::effects::kStars);
  });
  const vec3 p = cam->worldToScreenPoint({0, 1.6f, 0});
  const engine::Rect around{{p.x - 300, p.y - 300}, {p.x + 300, p.y + 300}};
  const auto bright = [](Rgb c) { return c.sum() > 500; };
  // Before play() nothing bright may be there, so the pixels counted at the end are the
  // particles'.
  EXPECT_EQ(countIn(draw(), around, bright), 0);
  stars->play();
  // Twelve frames are 0.2 s of effect, drawn frame by frame as in a running window. The particle
  // count below comes from the last of these draws.
  for (int i = 0; i < 12; ++i) {
    app_.frame(1.0f / 60.0f);
    draw();
  }
  EXPECT_GT(desktop_->renderer().sceneStats().particles, 10u);
  EXPECT_GT(countIn(draw(), around, bright), 50);
}

TEST_F(GlRender, HostScreensCoverTheGame) {
  scene([&](engine::Scene& s) { camera(s); });
  HostScreenView view;
  const HostScreenState login{HostScreenKind::Login, 0};
  // The rectangle comes from the view's own layout, so the sample follows the button if it moves.
  // The first button of the login screen is the confirming one.
  const engine::Rect button = HostScreenView::buttons(login)[0].rect;
  const Rgb c =
      atCanvas(draw(std::nullopt, {&view, login}), {button.min.x + 40, button.center().y});
  EXPECT_GT(c.r, 170);
  EXPECT_GT(c.g, 50);
  EXPECT_LT(c.b, 40) << "the orange login button";
  // The video state goes in through the same view: what is drawn depends on the state passed with
  // each draw.
  const Rgb video = atCanvas(draw(std::nullopt, {&view, {HostScreenKind::Video, 3}}), {540, 300});
  EXPECT_LT(video.sum(), 40) << "the video fills the screen";
}

TEST_F(GlRender, WithoutACameraTheUiIsStillDrawn) {
  const engine::Rect rect{{0, 900}, {1080, 1020}};
  // No camera is created here, so there is no view of the world to draw; the picture must still
  // get a plain dark background with the canvas on top.
  scene([&](engine::Scene& s) {
    engine::GameObject& c = canvas(s);
    auto& text = element(s, "title", c, rect.center(), rect.size()).addComponent<engine::Text>();
    text.setText("投篮");
    text.fontSize = 80;
  });
  const Picture p = draw();
  EXPECT_LT(atCanvas(p, {50, 50}).sum(), 100) << "a dark background";
  EXPECT_GT(countIn(p, rect, [](Rgb c) { return c.sum() > 700; }), 200);
}

TEST_F(GlRender, AScreenshotIsThePictureAsAPng) {
  scene([&](engine::Scene& s) {
    camera(s);
    mesh(s, "ball", engine::MeshKind::Ball, {0, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1, 1});
  });
  const auto file = std::filesystem::path(testing::TempDir()) / "gl_render_test_shot.png";
  DesktopRun run;
  run.app = &app_;
  std::string error;
  // The screenshot runs the app itself before it takes the picture: 0.1 s at 60 frames a second
  // gives the 6 frames checked next.
  ASSERT_TRUE(desktop_->screenshot(run, 0.1, file, error)) << error;
  EXPECT_EQ(app_.time().frameCount(), 6);
  Picture read;
  ASSERT_TRUE(readPng(file, read, error)) << error;
  EXPECT_EQ(read.width, kWidth);
  EXPECT_EQ(read.height, kHeight);
  // PNG is lossless and nothing was drawn since, so the file must match the target byte for byte.
  EXPECT_EQ(read.rgba, desktop_->renderer().target().readPixels());
  std::filesystem::remove(file);
  // A folder that doesn't exist makes the write fail; the error has to name the path so that a
  // player can tell what went wrong.
  EXPECT_FALSE(desktop_->screenshot(run, 0, "/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("/nonexistent-dir"), std::string::npos) << error;
}

// Uses no fixture, because it needs a desktop with its own options and an app with a data folder.
// The inner block destroys both before the folder is removed; the process id in the folder's name
// keeps test processes running at once apart.
TEST(DesktopPlay, RunsUntilTheAppQuitsThenFlushesThePreferences) {
  const auto dir =
      std::filesystem::path(testing::TempDir()) / ("desktop-play-" + std::to_string(getpid()));
  {
    engine::App app({dir});
    app.registerScene("empty",
                      [](engine::Scene& s) { s.create("cam").addComponent<engine::Camera>(); });
    ASSERT_TRUE(app.loadSceneNow("empty"));
    DesktopOptions options;
    options.window = {kWidth, kHeight, true, false};  // the audio is SDL's dummy device
    std::string error;
    auto desktop = Desktop::create(options, error);
    ASSERT_NE(desktop, nullptr) << error;
    EXPECT_TRUE(desktop->audible()) << "the dummy driver opens a device";
    int frames = 0;
    DesktopRun run;
    run.app = &app;
    run.frame = [&](float dt) {
      EXPECT_GT(dt, 0.0f);
      EXPECT_LE(dt, 0.1f);
      app.frame(dt);
      // The third frame makes a sound, writes a preference and quits, all at once. A count of
      // exactly 3 afterwards shows that play() finishes the frame that quits and starts no other.
      if (++frames == 3) {
        playClipAtPoint(app, {"hitnetSound"}, {0, 0, 0});
        app.prefs().setInt("Best", 42);
        app.quit();
      }
    };
    desktop->play(run);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(desktop->sounds().played(), 1u);
    // Checked while the app is still alive, so its destructor can't be what saved the value.
    EXPECT_FALSE(app.prefs().dirty()) << "flushed before play returned";
    // The store on disk already holds the write, before the app is gone.
    engine::PreferenceStore reread(dir / "prefs.sqlite");
    EXPECT_EQ(reread.getInt("Best", 0), 42);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace frontend
