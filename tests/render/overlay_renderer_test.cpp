// The overlay renderer on a real GLES 3 context (surfaceless EGL, an offscreen framebuffer):
// its shaders build, a whole screen of panels and labels is one draw, world text, particles
// and trails together one more, the UI lands where its rects are, pictures show their textures
// in that same draw, a lost context comes back, and a view over the interface shows its
// particles without stepping them again.
#include "engine/render/gl/overlay_renderer.h"
#include "engine/render/font.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "engine/world/world.h"
#include "tests/engine/render/test_font.h"
#include "tests/render/gl_context.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A tenth of the 1080 x 1920 canvas on each axis, so ten canvas units make one pixel. The probe
// positions in the tests rely on that ratio.
constexpr int kOverlayWidth = 108, kOverlayHeight = 192;

// Each test gets a fresh world, renderer and overlay, while the GL context and the font are shared
// by the whole suite. A test builds its objects, runs world_.Frame, calls Draw and then probes the
// copied pixels through At.
class GlOverlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gltest::SurfacelessGl::Start();
    // The load result is not asserted here, so a test that depends on visible glyphs has to ask
    // font_.ready() first.
    if (gltest::SurfacelessGl::available()) font_.LoadFile(kTestFontPath);
  }
  static void TearDownTestSuite() { gltest::SurfacelessGl::Stop(); }

  // A skip here also skips the test body, but gtest still runs TearDown. The framebuffer comes
  // first, and the overlay gets the address of font_, which is static and so outlives every
  // fixture.
  void SetUp() override {
    if (!gltest::SurfacelessGl::available()) GTEST_SKIP() << "no surfaceless EGL with GLES 3 on this machine";
    framebuffer_.Create(kOverlayWidth, kOverlayHeight);
    ASSERT_TRUE(framebuffer_.complete());
    ASSERT_TRUE(renderer_.Init());
    ASSERT_TRUE(overlay_.Init(&font_));
    world_.input.SetScreenSize(kOverlayWidth, kOverlayHeight);
    canvas_ = &world_.scene.CreateObject("canvas");
    canvas_->AddComponent<Canvas>(glm::vec2(1080, 1920));
  }
  void TearDown() override {
    // After a skipped SetUp nothing was created and there is no context to make GL calls on.
    if (!gltest::SurfacelessGl::available()) return;
    overlay_.Shutdown();
    renderer_.Shutdown();
    framebuffer_.Destroy();
  }

  // Draws in the order scene, world overlay, UI, so the interface ends up on top, then copies the
  // result for At. It does not run the world: a test calls world_.Frame itself when objects have
  // changed. Each call hands the overlay another 1/60 s, so drawing twice also advances the
  // particles twice.
  void Draw() {
    renderer_.DrawScene(world_.scene, kOverlayWidth, kOverlayHeight);
    overlay_.DrawWorld(world_.scene, SceneView(world_.scene, kOverlayWidth, kOverlayHeight), kOverlayWidth,
                       kOverlayHeight, 1.f / 60.f);
    overlay_.DrawUI(world_.scene, kOverlayWidth, kOverlayHeight);
    // Sizes the buffer before GL writes into it. The zeros also keep an earlier frame's pixels
    // from satisfying a check if the read fails.
    pixels_.assign(static_cast<size_t>(kOverlayWidth) * kOverlayHeight * 4, 0);
    glReadPixels(0, 0, kOverlayWidth, kOverlayHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  [[nodiscard]] glm::ivec3 At(int x, int y) const {  // from the top-left, like the screen
    // GL returns the bottom row first, so y is flipped: At(0, 0) reads row 191, which starts at
    // byte 191 * 108 * 4 = 82512. There is no range check; x must be in 0..107 and y in 0..191.
    const size_t i = (static_cast<size_t>(kOverlayHeight - 1 - y) * kOverlayWidth + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  // Adds an image under the canvas, with size and position in canvas units measured from the
  // screen's centre. The returned reference lets a test hang children, such as a caption, on the
  // panel.
  GameObject& Panel(const std::string& name, glm::vec2 size, glm::vec2 position, glm::vec4 colour,
                    const std::string& sprite = "") {
    GameObject& o = world_.scene.CreateObject(name, &canvas_->transform());
    o.AddComponent<UIRect>(glm::vec2(0.5f), size, position);
    o.AddComponent<Image>(sprite, colour);
    return o;
  }

  static inline FontAtlas font_;
  gltest::OffscreenFramebuffer framebuffer_;
  Renderer renderer_;
  OverlayRenderer overlay_;
  World world_;
  // Owned by world_.scene; set anew in SetUp for every test.
  GameObject* canvas_ = nullptr;
  std::vector<unsigned char> pixels_;
};

TEST_F(GlOverlay, AScreenOfPanelsIconsAndLabelsIsOneDraw) {
  // The grid is six wide too, so each column repeats one sprite and neighbours in a row differ. A
  // batch that broke on a sprite change would need far more than one draw.
  const char* sprites[] = {"rounded", "circle", "icon_coin", "icon_star", "flag_de", ""};
  for (int i = 0; i < 36; ++i) {
    GameObject& p = Panel("panel" + std::to_string(i), {150, 150}, {-400.f + (i % 6) * 160.f, -800.f + (i / 6) * 300.f},
                          glm::vec4(0.9f, 0.4f, 0.2f, 1.f), sprites[i % 6]);
    GameObject& caption = world_.scene.CreateObject("caption", &p.transform());
    caption.AddComponent<UIRect>().Stretch();
    caption.AddComponent<Label>(std::to_string(i * 7), 48.f);
  }
  world_.Frame(0.0);
  Draw();
  EXPECT_EQ(overlay_.uiDrawsLastFrame(), 1);
  // The captions run from 0 to 245 and hold 91 digits together. With one quad per panel and per
  // digit that is 127, so the bound of 72 leaves room but cannot be met by 36 single-quad panels
  // alone.
  EXPECT_GT(overlay_.uiBatch().quads, 36 * 2);
  EXPECT_EQ(overlay_.worldDrawsLastFrame(), 0) << "nothing in the world to overlay";
  // A GL error flag stays set until it is read, so one check at the end also covers the calls
  // before it.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOverlay, UiLandsOnItsRectOverTheScene) {
  // A red plain rect on the left half of the screen, centred vertically.
  Panel("left", {540, 400}, {-270.f, 0.f}, glm::vec4(1.f, 0.f, 0.f, 1.f));
  world_.Frame(0.0);
  Draw();
  // The panel covers x 0 to 54 and y 76 to 116 in pixels; (27, 96) is its middle, and (81, 96)
  // below lies in the uncovered half.
  const glm::ivec3 inside = At(kOverlayWidth / 4, kOverlayHeight / 2);
  EXPECT_GT(inside.r, 240);
  EXPECT_LT(inside.g, 15);
  const glm::ivec3 outside = At(3 * kOverlayWidth / 4, kOverlayHeight / 2);
  // The test sets no clear colour of its own, so it only requires that the red is clearly weaker
  // than the panel's.
  EXPECT_LT(outside.r, 200) << "the right half shows the clear colour";

  // After a lost context the overlay builds its programs again and draws the same.
  overlay_.Lost();
  // The context is in fact still alive and only the overlay was told to forget its objects; the
  // renderer carries on with its own. Init has to come before the next Draw.
  ASSERT_TRUE(overlay_.Init(&font_));
  Draw();
  EXPECT_GT(At(kOverlayWidth / 4, kOverlayHeight / 2).r, 240);
}

TEST_F(GlOverlay, WorldTextParticlesAndTrailsShareOneDraw) {
  GameObject& camera = world_.scene.CreateObject("camera");
  // Black, so that the count of bright pixels below cannot pick up the background.
  camera.AddComponent<Camera>().clearColour = glm::vec4(0.f, 0.f, 0.f, 1.f);
  camera.transform().SetPosition({0.f, 0.f, -6.f});
  // Half a unit of em at 6 units: as large as world text gets before it fades for filling the view.
  world_.scene.CreateObject("label").AddComponent<TextMesh>("+8", 0.05f);
  GameObject& pop = world_.scene.CreateObject("pop");
  pop.AddComponent<ParticleSystem>().Play();
  GameObject& ball = world_.scene.CreateObject("ball");
  ball.AddComponent<TrailRenderer>();
  // The ball moves 0.3 units before every frame, from x = -1 to 0.5, to give the trail distinct
  // points to join. It runs a unit below the label.
  for (int i = 0; i < 6; ++i) {
    ball.transform().SetPosition({-1.f + i * 0.3f, -1.f, 0.f});
    world_.Frame(1.0 / 60.0);
    Draw();
  }
  // The counter covers the last Draw only, by which time text, particles and trail have all had
  // six frames to appear.
  EXPECT_EQ(overlay_.worldDrawsLastFrame(), 1);
  EXPECT_GT(overlay_.particles().liveParticles(), 0);
  EXPECT_FALSE(overlay_.trails().histories().empty());
  // The text's white fill shows near the screen's centre, where its object is.
  int bright = 0;
  // A window of 40 x 24 pixels around the centre; a pixel counts only when all three channels are
  // high, which leaves out coloured ones.
  for (int y = kOverlayHeight / 2 - 12; y < kOverlayHeight / 2 + 12; ++y)
    for (int x = kOverlayWidth / 2 - 20; x < kOverlayWidth / 2 + 20; ++x)
      if (At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b > 200) ++bright;
  if (font_.ready()) {
    EXPECT_GT(bright, 10);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOverlay, PicturesDrawTheirTexturesInTheUiDraw) {
  // Both ends of the gradient are the same colour, so any texel gives the same value and the
  // checks can ask for exact equality.
  auto solid = [](glm::vec4 c) { return MakeGradientTexture(c, c, 4); };
  // The registry is not part of the fixture and TearDown does not clear it, so the names should
  // stay unique to this test.
  Textures().Register("GlTestLeft", solid({1.f, 0.f, 0.f, 1.f}));
  Textures().Register("GlTestRight", solid({0.f, 0.f, 1.f, 1.f}));
  // Two pictures side by side on a grey card, with a caption: still one draw.
  Panel("card", {1080, 800}, {0.f, 0.f}, glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
  // Covers x 2 to 52 in pixels, and the right picture 56 to 106. The grey card shows in the four
  // pixels between, where x = 54 is probed. The white tint leaves the texture's colours as they
  // are.
  Panel("left", {500, 600}, {-270.f, 0.f}, glm::vec4(1.f), TextureSprite("GlTestLeft"));
  Panel("right", {500, 600}, {270.f, 0.f}, glm::vec4(1.f), TextureSprite("GlTestRight"));
  GameObject& caption = world_.scene.CreateObject("caption", &canvas_->transform());
  // 700 units is 70 pixels from the centre, clear of the card's 40 pixel half height and of every
  // probe.
  caption.AddComponent<UIRect>(glm::vec2(0.5f), glm::vec2(600, 100), glm::vec2(0, 700));
  caption.AddComponent<Label>("12", 64.f);
  world_.Frame(0.0);
  Draw();
  EXPECT_EQ(overlay_.uiDrawsLastFrame(), 1);
  EXPECT_EQ(At(kOverlayWidth / 4, kOverlayHeight / 2), glm::ivec3(255, 0, 0)) << "the left picture's texture";
  EXPECT_EQ(At(3 * kOverlayWidth / 4, kOverlayHeight / 2), glm::ivec3(0, 0, 255))
      << "the right one samples its own rect";
  EXPECT_EQ(At(kOverlayWidth / 2, kOverlayHeight / 2), glm::ivec3(128, 128, 128)) << "the card shows between them";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // A texture registered again is uploaded again; after a lost context the atlas comes back.
  const std::uint64_t packed = overlay_.pictures().version();
  Textures().Register("GlTestLeft", solid({0.f, 1.f, 0.f, 1.f}));
  // No world frame runs in between: the draw itself has to notice the new registration.
  Draw();
  EXPECT_GT(overlay_.pictures().version(), packed);
  EXPECT_EQ(At(kOverlayWidth / 4, kOverlayHeight / 2), glm::ivec3(0, 255, 0));
  EXPECT_TRUE(overlay_.pictures().pixels().empty()) << "no CPU copy is kept once uploaded";
  overlay_.Lost();
  // The CPU copy was empty just before, so the atlas has to be packed afresh from the registered
  // textures. The left picture must return green, its latest registration, and not the first red.
  ASSERT_TRUE(overlay_.Init(&font_));
  Draw();
  EXPECT_EQ(At(kOverlayWidth / 4, kOverlayHeight / 2), glm::ivec3(0, 255, 0));
  EXPECT_EQ(At(3 * kOverlayWidth / 4, kOverlayHeight / 2), glm::ivec3(0, 0, 255));
  // Shut down and started again on the same context: packed and uploaded again too.
  overlay_.Shutdown();
  ASSERT_TRUE(overlay_.Init(&font_));
  Draw();
  EXPECT_EQ(At(kOverlayWidth / 4, kOverlayHeight / 2), glm::ivec3(0, 255, 0));
  EXPECT_EQ(At(3 * kOverlayWidth / 4, kOverlayHeight / 2), glm::ivec3(0, 0, 255));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOverlay, IconsTakeTheirTintAndFlagsTheirColoursInTheUiDraw) {
  // 400 canvas units are 40 pixels here: the coin's face is its tint, the chest's plate brass.
  Panel("coin", {400, 400}, {-270.f, 0.f}, glm::vec4(1.f, 0.8f, 0.2f, 1.f), "icon_coin");
  Panel("chest", {400, 400}, {270.f, 0.f}, glm::vec4(0.2f, 0.4f, 1.f, 1.f), "icon_chest");
  world_.Frame(0.0);
  Draw();
  EXPECT_EQ(overlay_.uiDrawsLastFrame(), 1);
  // Eight pixels right of the coin's centre, well within its half width of 20. The expected value
  // is the tint in bytes: 0.8 * 255 = 204 and 0.2 * 255 = 51.
  const glm::ivec3 face = At(kOverlayWidth / 4 + 8, kOverlayHeight / 2);
  EXPECT_NEAR(face.r, 255, 3);
  EXPECT_NEAR(face.g, 204, 3);
  EXPECT_NEAR(face.b, 51, 3);
  const glm::ivec3 plate = At(3 * kOverlayWidth / 4, kOverlayHeight / 2);
  // The chest's tint is blue, about (51, 102, 255), so this colour can only come from the icon
  // itself.
  EXPECT_NEAR(plate.r, 255, 6);
  EXPECT_NEAR(plate.g, 204, 6);
  EXPECT_NEAR(plate.b, 64, 6);

  // Both icons would overlap the flag, which spans x 9 to 99. The world frame below runs between
  // Destroy and the next draw.
  world_.scene.Destroy(*world_.scene.Find("coin"));
  world_.scene.Destroy(*world_.scene.Find("chest"));
  Panel("flag", {900, 600}, {0.f, 0.f}, glm::vec4(1.f), "flag_jp");
  world_.Frame(0.0);
  Draw();
  const glm::ivec3 disc = At(kOverlayWidth / 2, kOverlayHeight / 2);
  EXPECT_NEAR(disc.r, 219, 3);
  EXPECT_NEAR(disc.g, 31, 3);
  // x = 14 is five pixels inside the flag's left edge, on the white field beside the disc.
  EXPECT_EQ(At(kOverlayWidth / 2 - 40, kOverlayHeight / 2), glm::ivec3(255, 255, 255));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlOverlay, AViewOverTheInterfaceShowsItsParticlesWithoutSteppingThem) {
  world_.scene.CreateObject("camera").AddComponent<Camera>().clearColour = glm::vec4(0.f, 0.f, 0.f, 1.f);
  world_.scene.Find("camera")->transform().SetPosition({0.f, 0.f, -6.f});
  GameObject& stage = world_.scene.CreateObject("stage");
  stage.transform().SetPosition({100.f, 0.f, -6.f});
  Camera& showroom = stage.AddComponent<Camera>();
  showroom.overInterface = true;
  // Fractions of the screen with y counted from the bottom, so in At's coordinates this is x 54 to
  // 107 and y 0 to 95.
  showroom.viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // the top-right quarter
  // A still, long-lived puff before the showroom's camera, out of the screen camera's sight.
  GameObject& pop = world_.scene.CreateObject("pop");
  pop.transform().SetPosition({100.f, 0.f, 0.f});
  auto& particles = pop.AddComponent<ParticleSystem>();
  // One particle with no speed, no gravity and a constant size stays put, so its place in the view
  // can be worked out beforehand.
  particles.main = {.burstCount = 1, .lifetime = 10.f, .speed = 0.f, .gravity = 0.f, .startSize = 2.f, .endSize = 2.f};
  particles.Play();
  world_.Frame(1.0 / 60.0);
  Draw();
  ASSERT_EQ(overlay_.particles().liveParticles(), 1);
  // Taken after Draw has done this frame's step. Reaching for the first particle relies on the
  // assertion above that exactly one is alive.
  const float age = overlay_.particles().systems().begin()->second.particles.front().age;

  // The renderer goes first and returns the matrices and pixel rectangle it used; the overlay
  // draws with the same ones, so the particles line up with the view. DrawWorldView takes no time
  // step.
  const FrameView view = renderer_.DrawView(world_.scene, showroom, kOverlayWidth, kOverlayHeight);
  overlay_.DrawWorldView(world_.scene, ViewFromMatrices(view.view, view.projection), view.viewport, kOverlayWidth,
                         kOverlayHeight);
  // Read directly, because Draw would paint the whole screen again and step the particles. The
  // buffer still has the right size from the earlier call.
  glReadPixels(0, 0, kOverlayWidth, kOverlayHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  // Exact float equality is meant: the age must not have been touched at all.
  EXPECT_EQ(overlay_.particles().systems().begin()->second.particles.front().age, age) << "stepped once a frame";
  int inside = 0, outside = 0;
  glm::vec2 sum(0.f);
  for (int y = 0; y < kOverlayHeight; ++y)
    for (int x = 0; x < kOverlayWidth; ++x)
      if (At(x, y).r > 60) {
        ++(x >= kOverlayWidth / 2 && y < kOverlayHeight / 2 ? inside : outside);
        sum += glm::vec2(x, y);
      }
  // Fatal, since the mean below divides by this count. That mean is the puff's centre only if no
  // pixel fell outside, as sum takes in both groups.
  ASSERT_GT(inside, 50) << "the puff in the showroom";
  EXPECT_EQ(outside, 0);
  const glm::vec2 centre = sum / static_cast<float>(inside);
  // The quarter's middle is x = 81, y = 48.
  EXPECT_NEAR(centre.x, kOverlayWidth * 0.75f, 2.f) << "in the middle of the view's own rectangle";
  EXPECT_NEAR(centre.y, kOverlayHeight * 0.25f, 2.f);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The view's smaller viewport must not stay behind, nor its scissor test, or later drawing would
  // be squeezed or clipped.
  EXPECT_EQ(viewport[2], kOverlayWidth);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
