// Renders every scene of the game offscreen (Mesa llvmpipe) after two seconds of play and checks
// what a player would see; the pictures are kept under the build directory's screenshots/.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/bootstrap.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "frontend/desktop/desktop.h"
#include "frontend/image/png.h"
#include "frontend/render/frame_renderer.h"
#include "tests/frontend/picture_probe.h"

namespace frontend {
namespace {

using engine::vec2;
using engine::vec3;

// Half the 1080 x 1920 reference canvas on both axes, so one picture pixel spans two canvas units
// and Probe works with a scale of 960 / 1920 = 0.5.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// HOOPS_BUILD_DIR wins over the current directory. Both the screenshots and the path of the
// executable hang off this, so a run started from elsewhere needs the variable set.
std::filesystem::path buildDir() {
  const char* dir = std::getenv("HOOPS_BUILD_DIR");
  return dir ? dir : std::filesystem::current_path();
}

using probe::Probe;

// Multiplies the alpha of the object's own CanvasGroup, if it has one, with those of its ancestors
// up to the root: a group at 0.5 inside another at 0.5 gives 0.25. Without groups the result stays
// 1.
float groupAlpha(const engine::GameObject& o) {
  float alpha = 1;
  for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
    if (const auto* g = t->gameObject().getComponent<engine::CanvasGroup>()) alpha *= g->alpha;
  }
  return alpha;
}

// One desktop serves the whole suite, while the data directory is made and removed around each
// test.
class ScenesRender : public testing::Test {
 protected:
  // release() passes ownership to the static pointer, which TearDownTestSuite deletes. If creation
  // failed the pointer is null, and the assertion in SetUp keeps the test body from running.
  static void SetUpTestSuite() { desktop_ = probe::offscreenDesktop(kWidth, kHeight).release(); }
  static void TearDownTestSuite() {
    delete desktop_;
    desktop_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(desktop_, nullptr);
    // The process id keeps test processes running side by side out of each other's data. Tests
    // within one process reuse the path in turn, which works because TearDown removes it.
    data_ =
        std::filesystem::path(testing::TempDir()) / ("hoops-scenes-" + std::to_string(getpid()));
    std::filesystem::create_directories(data_);
    // Kept outside data_, so the pictures outlive TearDown.
    shots_ = buildDir() / "screenshots";
    std::filesystem::create_directories(shots_);
  }
  void TearDown() override { std::filesystem::remove_all(data_); }

  // Plays `scene` for two seconds and returns its picture, written to screenshots/.
  Picture play(hoops::Game& game, const std::string& scene) {
    // EXPECT rather than ASSERT, since gtest's fatal assertions can't be used in a function that
    // returns a value. A failure is recorded and the caller goes on with whatever picture came
    // back.
    EXPECT_TRUE(game.open(scene));
    DesktopRun run;
    run.app = &game.app();
    run.frame = [&game](float dt) { game.frame(dt); };
    std::string error;
    const auto file = shots_ / (scene + ".png");
    EXPECT_TRUE(desktop_->screenshot(run, 2.0, file, error)) << error;
    // The checks run on the file read back from disk, so writing and reading the PNG are exercised
    // along with the rendering.
    Picture p;
    EXPECT_TRUE(readPng(file, p, error)) << error;
    return p;
  }
  // Draws the app as it stands, with no call to game.frame, so that two redraws can be compared
  // for what the test changed between them.
  Picture redraw(engine::App& app) {
    desktop_->renderer().draw(app, {kWidth, kHeight}, std::nullopt, {});
    return {kWidth, kHeight, desktop_->renderer().target().readPixels()};
  }

  // Whether hiding `object`'s meshes changes the picture around where the camera puts `point`.
  void expectShownAt(engine::App& app, engine::GameObject& object, vec3 point, const char* what) {
    engine::Camera* cam = engine::mainCamera(app);
    // A fatal assertion here leaves only this helper; the calling test carries on after it.
    ASSERT_NE(cam, nullptr);
    const vec3 s = cam->worldToScreenPoint(point);
    ASSERT_GT(s.z, 0) << what << " is behind the camera";
    // The bounds below are canvas units, not window pixels, hence the conversion first.
    const vec2 c = engine::ui::screenToCanvas(app, {s.x, s.y});
    ASSERT_TRUE(c.x > 0 && c.x < 1080 && c.y > 0 && c.y < 1920)
        << what << " is off screen at " << c.x << "," << c.y;
    // A square of 24 canvas units, which is 12 x 12 picture pixels at half scale.
    const engine::Rect around{c - vec2(12), c + vec2(12)};
    const Picture shown = redraw(app);
    std::vector<engine::MeshRenderer*> meshes;
    // Walks the object and its descendants with an explicit stack, because the visible mesh may
    // sit on a child rather than on the object itself.
    std::vector<engine::Transform*> stack{&object.transform()};
    while (!stack.empty()) {
      engine::Transform* t = stack.back();
      stack.pop_back();
      if (auto* m = t->gameObject().getComponent<engine::MeshRenderer>()) meshes.push_back(m);
      for (engine::Transform* child : t->children()) stack.push_back(child);
    }
    ASSERT_FALSE(meshes.empty()) << what << " has no mesh";
    for (auto* m : meshes) m->visible = false;
    const Picture hidden = redraw(app);
    for (auto* m : meshes) m->visible = true;
    // The mean runs over the 144 pixels of the square, each difference summed over three channels.
    // If half of them change by 100 the mean is 50 and passes; a change of 60 gives 30 and fails.
    EXPECT_GT(Probe(shown).meanDifference(hidden, around), 40)
        << what << " is not where the camera puts it";
  }

  static Desktop* desktop_;
  std::filesystem::path data_;
  std::filesystem::path shots_;
};

Desktop* ScenesRender::desktop_ = nullptr;

TEST_F(ScenesRender, EveryScenePicturesItsLabels) {
  std::vector<std::string> names;
  {
    // This game exists only to list the scene names, and the block ends it before the games under
    // test are made.
    hoops::Game probe({data_ / "probe"});
    names = probe.app().sceneNames();
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& scene : names) {
    SCOPED_TRACE("scene " + scene);
    hoops::LaunchOptions launch;
    // A data directory per scene keeps what one game stores from reaching the next.
    launch.dataDir = data_ / scene;
    hoops::Game game(launch);
    const Picture picture = play(game, scene);
    ASSERT_EQ(picture.width, kWidth);
    const Probe px(picture);

    // Not blank: many distinct colours.
    std::set<int> colours;
    // Samples one pixel in seven and cuts each channel to its top five bits, so close shades count
    // as one colour: (200, 100, 50) and (201, 101, 51) both pack to 25, 12, 6.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 7) {
      colours.insert((picture.rgba[i] >> 3) << 10 | (picture.rgba[i + 1] >> 3) << 5 |
                     (picture.rgba[i + 2] >> 3));
    }
    EXPECT_GT(colours.size(), 40u);

    // Every label a player can see holds pixels of its own colour.
    int labels = 0;
    game.app().forEachObject([&](engine::GameObject& o) {
      const auto* text = o.getComponent<engine::Text>();
      // Text that is translucent, or under a faded group, blends with what lies behind it, so its
      // pixels wouldn't match its own colour.
      if (!text || !o.activeInHierarchy() || text->text().empty() || text->color.w < 0.99f ||
          groupAlpha(o) < 0.99f)
        return;
      const engine::Rect r = o.rectTransform()->canvasRect();
      if (r.min.x < 0 || r.min.y < 0 || r.max.x > 1080 || r.max.y > 1920)
        return;  // resting off-screen
      const vec3 ink = vec3(text->color) * 255.0f;
      // The distance of 40 leaves room for softened glyph edges: 20 off in each channel is about
      // 35 and counts, 25 off is about 43 and doesn't.
      const int inked = px.count(r, [&](probe::Rgb c) { return glm::length(c.vec() - ink) < 40; });
      EXPECT_GT(inked, 12) << "label " << o.name() << " '" << text->text() << "'";
      ++labels;
    });
    // Without this, a scene whose labels were all filtered out above would pass unchecked.
    EXPECT_GT(labels, 0);
  }
}

TEST_F(ScenesRender, TheGameShowsItsClockScoreBallAndHoop) {
  hoops::LaunchOptions launch;
  launch.dataDir = data_;
  hoops::Game game(launch);
  engine::App& app = game.app();
  // Called to play the two seconds; the picture examined is the redraw of the state it leaves.
  play(game, "game");
  const Picture picture = redraw(app);
  const Probe px(picture);
  for (const char* name : {"timeLabel", "scoreLabel"}) {
    engine::GameObject* o = app.find(name);
    ASSERT_NE(o, nullptr) << name;
    const auto* text = o->getComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text().empty()) << name;
    const int inked = px.count(o->rectTransform()->canvasRect(), [&](probe::Rgb c) {
      return glm::length(c.vec() - vec3(text->color) * 255.0f) < 40;
    });
    EXPECT_GT(inked, 40) << name << " '" << text->text() << "'";
  }

  engine::GameObject* fake = nullptr;
  app.forEachObject([&](engine::GameObject& o) {
    // Keeps the first active match and ignores later ones.
    if (!fake && o.activeInHierarchy() && o.compareTag("BasketBallFake")) fake = &o;
  });
  ASSERT_NE(fake, nullptr);
  expectShownAt(app, *fake, fake->transform().position(), "the fake ball");

  engine::GameObject* rim = app.find("rim");
  ASSERT_NE(rim, nullptr);
  auto* ring = rim->getComponent<engine::MeshRenderer>();
  ASSERT_NE(ring, nullptr);
  // The rim's near edge (its middle is a hole through which the board shows).
  engine::Camera* cam = engine::mainCamera(app);
  ASSERT_NE(cam, nullptr);
  const vec3 centre = rim->transform().position();
  // Dropping the height keeps the point in the horizontal plane through the rim's centre. The
  // camera must not be straight above or below, or there would be no direction to normalize.
  vec3 toCamera = cam->transform().position() - centre;
  toCamera.y = 0;
  // The mesh's size.x is taken as the radius before scaling, so a size of 0.5 under a world scale
  // of 2 puts the point 1 unit from the centre.
  const float radius = ring->size.x * rim->transform().lossyScale().x;
  expectShownAt(app, *rim, centre + glm::normalize(toCamera) * radius, "the rim");
}

TEST_F(ScenesRender, TheShootingViewShowsAWoodenFloorAndARoomAroundIt) {
  hoops::LaunchOptions launch;
  launch.dataDir = data_;
  hoops::Game game(launch);
  const Picture picture = play(game, "game");
  const Probe px(picture);
  // A row across the floor left of the ball in hand: planks of their own tones, not one brown.
  int changes = 0;
  // The camera looks up at the hoop, so the floor is the picture's bottom eighth.
  probe::Rgb last = px.atCanvas({20, 200});
  // Compares 79 neighbouring pairs, 4 canvas units or 2 pixels apart, along one row; at least 8
  // must differ by more than 24 summed over the channels.
  for (float x = 24; x < 340; x += 4) {
    const probe::Rgb now = px.atCanvas({x, 200});
    changes += probe::difference(now, last) > 24 ? 1 : 0;
    last = now;
  }
  EXPECT_GE(changes, 8) << "the floor reads as one flat colour";
  // Behind the hoop the room goes on: a crowd over the boards, not a plain wall. Left of the
  // pole, between the floor and the board, a flat wall shows no edges; spectators many.
  int edges = 0;
  // 30 rows of 90 pairs make 2700 comparisons, so more than 150 edges means roughly one pair in
  // eighteen.
  for (float y = 560; y < 800; y += 8) {
    for (float x = 20; x < 380; x += 4)
      edges += probe::difference(px.atCanvas({x, y}), px.atCanvas({x + 4, y})) > 30 ? 1 : 0;
  }
  EXPECT_GT(edges, 150) << "a bare wall behind the hoop";
}

// Waits for the command and returns its exit code, or -1 if the shell could not be started or did
// not exit normally.
int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ScenesRender, TheExecutableWritesScreenshotsAndExplainsFailures) {
  const std::string hoops = (buildDir() / "app" / "hoops").string();
  ASSERT_TRUE(std::filesystem::exists(hoops)) << hoops;
  const std::string data = " --data-dir " + data_.string();
  const auto shot = data_ / "shot.png";
  const auto log = data_ / "log.txt";
  // The order matters: stdout goes to the log first, then stderr follows it there. Each run
  // truncates the log, so said() returns the output of the latest command only.
  const std::string quiet = " >" + log.string() + " 2>&1";
  auto said = [&] {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };

  EXPECT_EQ(run(hoops + " --mute --screenshot " + shot.string() + " --scene game --after 0.5" +
                data + quiet),
            0)
      << said();
  Picture p;
  std::string error;
  ASSERT_TRUE(readPng(shot, p, error)) << error;
  // No size is passed on the command line, so this also pins the default screenshot size.
  EXPECT_EQ(p.width, 540);
  EXPECT_EQ(p.height, 960);

  // The exit codes are part of what is tested: 2 for an unknown option or scene, 1 when the font
  // or the display can't be had.
  EXPECT_EQ(run(hoops + " --bogus" + quiet), 2);
  EXPECT_NE(said().find("--bogus"), std::string::npos);
  EXPECT_EQ(run(hoops + " --screenshot " + shot.string() + " --scene nowhere" + data + quiet), 2);
  EXPECT_NE(said().find("nowhere"), std::string::npos);
  EXPECT_EQ(
      run(hoops + " --screenshot " + shot.string() + " --font /nonexistent.ttc" + data + quiet), 1);
  EXPECT_NE(said().find("/nonexistent.ttc"), std::string::npos);
  // The variables are removed for the child alone, so the outcome doesn't depend on the display or
  // SDL driver the tests themselves run under.
  EXPECT_EQ(run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + hoops + data + quiet), 1);
  EXPECT_NE(said().find("xvfb-run"), std::string::npos) << said();
  // A display that cannot be opened is no reason to run invisibly on SDL's offscreen driver.
  EXPECT_EQ(run("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:777 " + hoops + data + quiet),
            1);
  EXPECT_NE(said().find("DISPLAY=:777"), std::string::npos) << said();
  EXPECT_NE(said().find("xvfb-run"), std::string::npos) << said();
}

TEST_F(ScenesRender, AScenarioPlaysTheGameBeforeTheScreenshot) {
  const std::string hoops = (buildDir() / "app" / "hoops").string();
  const std::filesystem::path scenarios = std::filesystem::path(HOOPS_SCENARIO_DIR);
  const auto idle = data_ / "idle.png";
  const auto played = data_ / "played.png";
  const std::string quiet = " >" + (data_ / "log.txt").string() + " 2>&1";
  // Both runs share the scene and the time played, so the scenario is the intended difference. The
  // separate directories a and b keep one run's stored data from the other.
  const std::string common = " --mute --scene game --after 6.5 --data-dir ";
  ASSERT_EQ(run(hoops + " --screenshot " + idle.string() + common + (data_ / "a").string() + quiet),
            0);
  ASSERT_EQ(run(hoops + " --screenshot " + played.string() + " --scenario " +
                (scenarios / "three_shots.txt").string() + common + (data_ / "b").string() + quiet),
            0);
  Picture a;
  Picture b;
  std::string error;
  ASSERT_TRUE(readPng(idle, a, error)) << error;
  ASSERT_TRUE(readPng(played, b, error)) << error;
  // The score label (top right) reads differently once the bot has scored.
  const engine::Rect score{{620, 1810}, {1040, 1880}};
  // The rectangle covers 210 x 35 pixels at half scale, so a few changed glyphs must lift the mean
  // of all 7350 above 5.
  EXPECT_GT(Probe(a).meanDifference(b, score), 5);

  // Only stderr is captured here, so the message has to arrive there, naming the scenario file and
  // the line at fault.
  EXPECT_EQ(run(hoops + " --screenshot " + played.string() + " --scenario " +
                (scenarios / "bad_command.txt").string() + common + (data_ / "c").string() + " 2>" +
                (data_ / "err.txt").string()),
            2);
  std::ifstream in(data_ / "err.txt");
  std::stringstream err;
  err << in.rdbuf();
  EXPECT_NE(err.str().find("bad_command.txt:2"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace frontend
