// The UI batch: a screen of images and labels becomes one stream in draw order, with the
// shapes named by the sprites, pictures sampling their atlas rects, pressed controls shrunk and
// darkened, labels aligned in their rects and outlined when light, and nothing but images when
// the font is missing.
#include "engine/render/ui_batch.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/ui_icons.h"
#include "engine/ui/ui.h"
#include "engine/world/world.h"
#include "tests/engine/render/test_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// The font is loaded once, on first use, and then shared, so the tests don't each pay for it. A
// file that fails to load still gives back an atlas, just not a ready one, which is why tests that
// need glyphs ask ready() first and skip.
const FontAtlas& SharedFont() {
  static const FontAtlas font = [] {
    FontAtlas f;
    f.LoadFile(kTestFontPath);
    return f;
  }();
  return font;
}

// Starts inside out (min above max) so that the first Add sets both corners. If nothing is added
// it stays that way, and a width taken from it is about -2e9 rather than 0.
struct Bounds {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// gtest builds a new fixture for each test, so the world, the registered textures and the picture
// atlas start fresh. Within one test they persist over repeated Build calls, which is how the
// tests compare a screen before and after a change.
class UIBatchTest : public ::testing::Test {
 protected:
  World world;
  GameObject* canvas = nullptr;

  UIBatchTest() {
    world.input.SetScreenSize(540, 960);  // half the reference: a canvas unit is half a pixel
    canvas = &world.scene.CreateObject("canvas");
    // 540/1080 and 960/1920 are both 0.5, so sizes shrink alike on both axes: a {200, 80} rect
    // covers 100 x 40 pixels.
    canvas->AddComponent<Canvas>(glm::vec2(1080, 1920));
  }
  // Size and position are in canvas units, and position {0, 0} centres the rect on its parent. The
  // scene owns the object; the reference is for adding components.
  GameObject& Rect(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
    GameObject& o = world.scene.CreateObject(name, &parent.transform());
    o.AddComponent<UIRect>(glm::vec2(0.5f), size, position);
    return o;
  }
  // Runs the whole path from scene to vertices. The order matters: the draw list says which
  // pictures are needed, the atlas packs those, and only then can the batch look up their uv
  // rects. Component state is read afresh on each call, so a changed field shows up in the next
  // Build.
  UIBatch Build(const FontAtlas& font) {
    std::vector<UIDrawItem> items;
    CollectDrawList(world.scene, items);
    pictures.Update(PictureNames(items), textures);
    UIBatch batch;
    BuildUIBatch(items, font, pictures, batch);
    return batch;
  }
  TextureLibrary textures;
  PictureAtlas pictures;
  // The shape kind travels as a float in shape.w. Adding a half before the cast rounds to the
  // nearest kind, so 2.9999 reads as 3 and not 2.
  static int Kind(const UIVertex& v) { return static_cast<int>(v.shape.w + 0.5f); }
  // Merges all quads of the kind into one box, so it measures a single control only when nothing
  // else on the screen uses that kind.
  static Bounds BoundsOfKind(const UIBatch& b, UIShapeKind kind) {
    Bounds r;
    for (const UIVertex& v : b.vertices)
      if (Kind(v) == static_cast<int>(kind)) r.Add(v.position);
    return r;
  }
};

TEST_F(UIBatchTest, AScreenOfImagesAndLabelsIsOneStreamInDrawOrder) {
  if (!SharedFont().ready()) GTEST_SKIP() << "no font";
  constexpr int kButtons = 40;
  for (int i = 0; i < kButtons; ++i) {
    // Cards are 80 units tall but only 45 apart, so neighbours overlap and a wrong draw order
    // would be visible on a real screen.
    GameObject& card = Rect("card" + std::to_string(i), *canvas, {200, 80}, {0.f, -900.f + i * 45.f});
    card.AddComponent<Image>("rounded", glm::vec4(0.2f, 0.5f, 1.f, 0.9f));  // translucent: no shadow
    // The caption is a child of its card, which is what places it straight after that card's panel
    // and before the next card.
    GameObject& caption = Rect("caption" + std::to_string(i), card, {200, 80});
    caption.AddComponent<Label>("7", 40.f);
  }
  const UIBatch batch = Build(SharedFont());
  // 40 cards give 40 panels and 40 one-character captions: 80 quads, 320 vertices and 480 indices.
  // An outline on the text must not add quads of its own.
  EXPECT_EQ(batch.quads, 2 * kButtons) << "one panel and one glyph each";
  EXPECT_EQ(batch.vertices.size(), static_cast<size_t>(4 * batch.quads));
  EXPECT_EQ(batch.indices.size(), static_cast<size_t>(6 * batch.quads));
  // With 320 vertices the largest index allowed is 319.
  EXPECT_LT(*std::max_element(batch.indices.begin(), batch.indices.end()), batch.vertices.size());
  // Painter's order: each card's panel, then its caption, then the next card.
  for (int i = 0; i < batch.quads; ++i) {
    const int expected = i % 2 == 0 ? static_cast<int>(UIShapeKind::Rounded) : static_cast<int>(UIShapeKind::Glyph);
    EXPECT_EQ(Kind(batch.vertices[static_cast<size_t>(4 * i)]), expected) << "quad " << i;
  }
}

TEST_F(UIBatchTest, SpriteNamesPickShapesAndUnknownNamesWarnOnce) {
  struct Case {
    const char* sprite;
    UIShapeKind kind;
    bool known;
  };
  // Icons and flags are numbered consecutively from IconFirst and FlagFirst, so these offsets pin
  // the order of the names: moving icon_close away from place 16 fails here. A bare prefix such as
  // "icon_" or "tex:" names nothing and falls back to a rounded panel.
  const Case cases[] = {
      {"", UIShapeKind::Rect, true},
      {"rect", UIShapeKind::Rect, true},
      {"rounded", UIShapeKind::Rounded, true},
      {"circle", UIShapeKind::Circle, true},
      {"icon_coin", UIShapeKind::IconFirst, true},
      {"icon_key", static_cast<UIShapeKind>(static_cast<int>(UIShapeKind::IconFirst) + 1), true},
      {"icon_close", static_cast<UIShapeKind>(static_cast<int>(UIShapeKind::IconFirst) + 16), true},
      {"flag_tr", UIShapeKind::FlagFirst, true},
      {"flag_in", static_cast<UIShapeKind>(static_cast<int>(UIShapeKind::FlagFirst) + 6), true},
      {"icon_", UIShapeKind::Rounded, false},
      {"flag_xx", UIShapeKind::Rounded, false},
      {"sparkles", UIShapeKind::Rounded, false},
      {"tex:ShopIcon/Pet2", UIShapeKind::Picture, true},
      {"tex:", UIShapeKind::Rounded, false},
  };
  // Both functions are checked because the kind alone can't tell "sparkles" from "rounded": each
  // gives Rounded, but only the second is a known name.
  for (const Case& c : cases) {
    EXPECT_EQ(SpriteKind(c.sprite), c.kind) << c.sprite;
    EXPECT_EQ(IsKnownSprite(c.sprite), c.known) << c.sprite;
  }
  // The capture has to exist before Build, where the warning is logged. Two images share the bad
  // name, so a count of 1 shows that the warning is given per name and not per image.
  LogCapture log;
  Rect("a", *canvas, {100, 100}).AddComponent<Image>("no_such_sprite_here");
  Rect("b", *canvas, {100, 100}).AddComponent<Image>("no_such_sprite_here");
  const UIBatch batch = Build(FontAtlas());
  EXPECT_EQ(log.Count("UI_SPRITE_UNKNOWN"), 1);
  EXPECT_EQ(Kind(batch.vertices.back()), static_cast<int>(UIShapeKind::Rounded)) << "drawn as a panel";
}

TEST_F(UIBatchTest, ButtonsAreChunkyAndPressedOnesShrinkAndDarkenWithTheirCaption) {
  if (!SharedFont().ready()) GTEST_SKIP() << "no font";
  GameObject& button = Rect("button", *canvas, {400, 160});
  button.AddComponent<Image>("rounded", glm::vec4(0.2f, 0.8f, 0.4f, 1.f));
  button.AddComponent<Button>();
  Rect("caption", button, {400, 160}).AddComponent<Label>("PLAY", 64.f);
  // Done before any frame runs, since the frame below has to turn the queued finger into a pressed
  // button.
  UIEventSystem::Ensure(world.scene);

  const UIBatch up = Build(SharedFont());
  // Opaque control: a shadow under it, then the panel with a lip, then the caption.
  ASSERT_GE(up.quads, 3);
  // Each quad has four vertices, so vertices[0] belongs to the shadow and vertices[4] is the first
  // corner of the panel.
  EXPECT_EQ(Kind(up.vertices[0]), static_cast<int>(UIShapeKind::Shadow));
  EXPECT_EQ(Kind(up.vertices[4]), static_cast<int>(UIShapeKind::Rounded));
  EXPECT_GT(up.vertices[4].extra.y, 0.f) << "a darker bottom lip";

  // Press it: a finger held on its centre.
  const glm::vec2 centre = button.GetComponent<UIRect>()->screenBox().center();
  // The finger is only queued here; the press is checked after a frame has run. If the button were
  // not pressed, the comparisons below would mean nothing, so that check ends the test.
  world.input.QueueFingerDown(0, centre);
  world.Frame(1.0 / 60.0);
  ASSERT_TRUE(button.GetComponent<Button>()->pressed());
  const UIBatch down = Build(SharedFont());
  // Equal quad counts keep vertices[4] the same panel corner in both batches, which the colour and
  // lip comparisons rely on.
  ASSERT_EQ(down.quads, up.quads);
  const Bounds panelUp = BoundsOfKind(up, UIShapeKind::Rounded), panelDown = BoundsOfKind(down, UIShapeKind::Rounded);
  const Bounds textUp = BoundsOfKind(up, UIShapeKind::Glyph), textDown = BoundsOfKind(down, UIShapeKind::Glyph);
  EXPECT_LT(panelDown.max.x - panelDown.min.x, panelUp.max.x - panelUp.min.x);
  EXPECT_LT(textDown.max.x - textDown.min.x, textUp.max.x - textUp.min.x) << "the caption sinks with its button";
  EXPECT_NEAR((panelDown.min.x + panelDown.max.x) * 0.5f, centre.x, 0.5f) << "about the centre";
  EXPECT_LT(down.vertices[4].color.g, up.vertices[4].color.g);
  EXPECT_LT(down.vertices[4].extra.y, up.vertices[4].extra.y) << "the lip sinks";

  // A control that takes no input draws faded.
  world.input.QueueFingerUp(0, centre);
  world.Frame(1.0 / 60.0);
  button.GetComponent<Button>()->interactable = false;
  const UIBatch off = Build(SharedFont());
  EXPECT_LT(off.vertices[4].color.a, up.vertices[4].color.a);
}

TEST_F(UIBatchTest, LabelsSitByTheirAlignmentAndLightOnesGetAnOutline) {
  if (!SharedFont().ready()) GTEST_SKIP() << "no font";
  struct Case {
    TextAlign align;
    bool left, right, top, bottom;  // which edges of the rect the text touches (within 2 px)
  };
  const Case cases[] = {
      {TextAlign::TopLeft, true, false, true, false},
      {TextAlign::Center, false, false, false, false},
      {TextAlign::BottomRight, false, true, false, true},
  };
  GameObject& holder = Rect("holder", *canvas, {800, 400});
  Label& label = holder.AddComponent<Label>("88", 100.f);
  // 800 x 400 units make a box of 400 x 200 pixels, far larger than two digits 50 pixels high, so
  // centred text stays clear of all four edges.
  const UIBox box = holder.GetComponent<UIRect>()->screenBox();
  for (const Case& c : cases) {
    label.align = c.align;
    const UIBatch b = Build(SharedFont());
    const Bounds t = BoundsOfKind(b, UIShapeKind::Glyph);
    SCOPED_TRACE(static_cast<int>(c.align));
    // Glyph quads carry the distance-field padding: allow it at the edges.
    const float pad = 6.f * 50.f / SharedFont().bakePixels() + 2.f;
    // Comparing against a flag tests both directions: the text must reach the edges its alignment
    // names and must stay away from the others.
    EXPECT_EQ(std::abs(t.min.x - box.min.x) < pad, c.left);
    EXPECT_EQ(std::abs(t.max.x - box.max.x) < pad, c.right);
    EXPECT_EQ(std::abs(t.min.y - box.min.y) < pad, c.top);
    // Digits end at the baseline, so the bottom edge is allowed another 0.3 * 50 = 15 pixels for
    // the space kept below it.
    EXPECT_EQ(std::abs(t.max.y - box.max.y) < pad + 0.3f * 50.f, c.bottom);
    if (c.align == TextAlign::Center) {
      EXPECT_NEAR((t.min.x + t.max.x) * 0.5f, box.center().x, 2.f);
    }
  }
  // The holder has no image, so the first vertex already belongs to a glyph. The outline is
  // carried in extra.x.
  EXPECT_GT(Build(SharedFont()).vertices[0].extra.x, 0.f) << "white text is outlined";
  label.color = glm::vec4(0.1f, 0.1f, 0.2f, 1.f);
  EXPECT_EQ(Build(SharedFont()).vertices[0].extra.x, 0.f) << "dark text on a card is not";
}

TEST_F(UIBatchTest, WithoutAFontLabelsAreLeftOutAndImagesStillDraw) {
  GameObject& card = Rect("card", *canvas, {300, 300});
  card.AddComponent<Image>("icon_coin", glm::vec4(1.f, 0.8f, 0.2f, 1.f));
  Rect("text", card, {300, 300}).AddComponent<Label>("100", 48.f);
  // A font atlas that never loaded anything stands for the missing font.
  const UIBatch batch = Build(FontAtlas());
  EXPECT_EQ(batch.quads, 1);
  // SpriteKind calls this name IconFirst, but the batch draws it as IconPicture: an icon is
  // sampled from a picture in the atlas.
  EXPECT_EQ(Kind(batch.vertices[0]), static_cast<int>(UIShapeKind::IconPicture));
}

TEST_F(UIBatchTest, IconsAndFlagsSampleTheirPicturesPaintedAtTheirSize) {
  // 300 x 200 canvas units are 150 x 100 pixels: the icon's square is 100 px across.
  GameObject& coin = Rect("coin", *canvas, {300, 200}, {-200, 0});
  coin.AddComponent<Image>("icon_coin", glm::vec4(1.f, 0.8f, 0.2f, 0.5f));
  GameObject& flag = Rect("flag", *canvas, {300, 200}, {200, 0});
  flag.AddComponent<Image>("flag_jp", glm::vec4(1.f));
  Rect("smaller", *canvas, {100, 100}, {0, 400}).AddComponent<Image>("icon_coin");
  Rect("same", *canvas, {200, 200}, {0, -400}).AddComponent<Image>("icon_coin");

  std::vector<UIDrawItem> items;
  CollectDrawList(world.scene, items);
  // Pictures are named by index and half size in pixels. The coin's square takes the shorter side,
  // 100 pixels, so its half is 50; the flag keeps both sides, {75, 50}.
  const std::string coinPicture = IconPictureName(0, 50.f), flagPicture = FlagPictureName(3, {75.f, 50.f});
  // Four images need three pictures: the 200 x 200 icon is also 100 pixels across and shares the
  // coin's, while the 100 x 100 one is 50 across and gets a half size of 25.
  std::vector<std::string> expected{coinPicture, IconPictureName(0, 25.f), flagPicture};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(PictureNames(items), expected) << "one picture per icon and size on screen; same-sized icons share one";

  const UIBatch batch = Build(FontAtlas());
  // Quads follow creation order, so the coin starts at vertex 0 and the flag at vertex 4.
  ASSERT_EQ(batch.quads, 4);
  const PictureRect* coinRect = pictures.Find(coinPicture);
  const PictureRect* flagRect = pictures.Find(flagPicture);
  ASSERT_TRUE(coinRect && flagRect);
  // The coin: its square in the middle of the rect, with room for rims past it, tinted.
  const UIBox box = coin.GetComponent<UIRect>()->screenBox();
  // Half the side of the quad, which is the icon's half size of 50 scaled by the extent that
  // leaves room for the rims.
  const float e = kIconPictureExtent * 50.f;
  EXPECT_EQ(Kind(batch.vertices[0]), static_cast<int>(UIShapeKind::IconPicture));
  EXPECT_NEAR(batch.vertices[0].position.x, box.center().x - e, 1e-3f);
  EXPECT_NEAR(batch.vertices[2].position.y, box.center().y + e, 1e-3f);
  EXPECT_EQ(batch.vertices[0].uv, coinRect->uvMin);
  EXPECT_EQ(batch.vertices[2].uv, coinRect->uvMax);
  EXPECT_EQ(batch.vertices[0].color, glm::vec4(1.f, 0.8f, 0.2f, 0.5f));
  // shape.xy holds the half size of the rect, 150 x 100 pixels halved, and not that of the quad,
  // which differs from it.
  EXPECT_EQ(glm::vec2(batch.vertices[0].shape), glm::vec2(75.f, 50.f)) << "fills are cut by the rect";
  // The flag: a plain picture over exactly its rect.
  const UIBox flagBox = flag.GetComponent<UIRect>()->screenBox();
  EXPECT_EQ(Kind(batch.vertices[4]), static_cast<int>(UIShapeKind::Picture));
  EXPECT_EQ(batch.vertices[4].position, flagBox.min);
  EXPECT_EQ(batch.vertices[6].position, flagBox.max);
  EXPECT_EQ(batch.vertices[4].uv, flagRect->uvMin);
}

TEST_F(UIBatchTest, RotatedImagesTurnAboutTheirPivotAndFillsTravel) {
  GameObject& needle = Rect("needle", *canvas, {100, 300});
  needle.AddComponent<Image>("", glm::vec4(1.f));
  needle.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});  // a quarter turn counter-clockwise
  const UIBatch batch = Build(FontAtlas());
  const Bounds b = BoundsOfKind(batch, UIShapeKind::Rect);
  // 100 x 300 canvas units are 50 x 150 pixels; turned, 150 wide and 50 tall about the centre.
  EXPECT_NEAR(b.max.x - b.min.x, 150.f + 2.f, 0.1f);
  EXPECT_NEAR(b.max.y - b.min.y, 50.f + 2.f, 0.1f);
  EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 270.f, 0.1f);

  // Created after the needle, so the bar is drawn last and vertices.back() belongs to it.
  Image& bar = Rect("bar", *canvas, {400, 40}).AddComponent<Image>("rounded");
  bar.fillMethod = ImageFill::Horizontal;
  bar.fillAmount = 1.7f;
  const UIBatch filled = Build(FontAtlas());
  EXPECT_EQ(filled.vertices.back().extra.z, static_cast<float>(static_cast<int>(ImageFill::Horizontal)));
  EXPECT_EQ(filled.vertices.back().extra.w, 1.f) << "fill amounts are clamped";
}

TEST_F(UIBatchTest, PicturesSampleTheirAtlasRectOverTheWholeRect) {
  TextureImage red;
  red.width = red.height = 4;
  red.rgba.assign(4 * 4 * 4, 0);
  // Sets red and alpha of each texel to 255 and leaves green and blue at 0.
  for (std::size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
  textures.Register("red", red);
  textures.Register("other", MakeSoftDiscTexture(16));
  GameObject& tile = Rect("tile", *canvas, {300, 200}, {100, 0});
  tile.AddComponent<Image>("rounded");
  GameObject& icon = Rect("icon", tile, {200, 100});
  icon.AddComponent<Image>(TextureSprite("red"), glm::vec4(1.f, 1.f, 1.f, 0.5f));
  Rect("again", tile, {20, 20}).AddComponent<Image>(TextureSprite("red"));
  Rect("disc", tile, {20, 20}).AddComponent<Image>(TextureSprite("other"));

  std::vector<UIDrawItem> items;
  CollectDrawList(world.scene, items);
  EXPECT_EQ(PictureNames(items), (std::vector<std::string>{"other", "red"})) << "sorted, once each, pictures only";

  const UIBatch batch = Build(FontAtlas());
  // The tile's own panel comes earlier in the stream, so the search skips to the first picture
  // quad. That is the icon's, as it was created before the other two pictures.
  const auto first = std::find_if(batch.vertices.begin(), batch.vertices.end(),
                                  [](const UIVertex& v) { return Kind(v) == static_cast<int>(UIShapeKind::Picture); });
  // Must hold before first[i] is read below, since the end iterator can't be dereferenced.
  ASSERT_NE(first, batch.vertices.end());
  const PictureRect* rect = pictures.Find("red");
  ASSERT_NE(rect, nullptr);
  // Corners in order top-left, top-right, bottom-right, bottom-left: the picture's first row on top.
  const UIBox box = icon.GetComponent<UIRect>()->screenBox();
  const glm::vec2 positions[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  const glm::vec2 uvs[4] = {rect->uvMin, {rect->uvMax.x, rect->uvMin.y}, rect->uvMax, {rect->uvMin.x, rect->uvMax.y}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(first[i].position.x, positions[i].x, 1e-3f);
    EXPECT_NEAR(first[i].position.y, positions[i].y, 1e-3f);
    EXPECT_EQ(first[i].uv, uvs[i]);
    EXPECT_EQ(first[i].color, glm::vec4(1.f, 1.f, 1.f, 0.5f)) << "tinted by the image colour";
  }
  // The disc's quad (the last) samples its own rect: its last corner is the bottom-left.
  const PictureRect* disc = pictures.Find("other");
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(batch.vertices.back().uv, glm::vec2(disc->uvMin.x, disc->uvMax.y));
}

TEST_F(UIBatchTest, PicturesOnControlsPressAndFadeAndFill) {
  textures.Register("pic", MakeSoftDiscTexture(8));
  GameObject& button = Rect("button", *canvas, {300, 300});
  Image& image = button.AddComponent<Image>(TextureSprite("pic"), glm::vec4(1.f));
  image.fillMethod = ImageFill::Radial;
  image.fillAmount = 0.25f;
  button.AddComponent<Button>();
  UIEventSystem::Ensure(world.scene);
  const UIBatch up = Build(FontAtlas());
  // The image is opaque and sits on a button, which for a rounded panel would bring a shadow and a
  // lip. A picture gets neither.
  ASSERT_EQ(up.quads, 1) << "no panel, shadow or lip under a picture";
  EXPECT_EQ(up.vertices[0].extra.z, static_cast<float>(static_cast<int>(ImageFill::Radial)));
  EXPECT_EQ(up.vertices[0].extra.w, 0.25f);

  const glm::vec2 centre = button.GetComponent<UIRect>()->screenBox().center();
  world.input.QueueFingerDown(0, centre);
  world.Frame(1.0 / 60.0);
  const UIBatch down = Build(FontAtlas());
  const Bounds b = BoundsOfKind(down, UIShapeKind::Picture), a = BoundsOfKind(up, UIShapeKind::Picture);
  EXPECT_LT(b.max.x - b.min.x, a.max.x - a.min.x) << "shrinks while pressed";
  // The tint started at 1, so any value below that comes from the press.
  EXPECT_LT(down.vertices[0].color.r, 1.f) << "and darkens";

  world.input.QueueFingerUp(0, centre);
  world.Frame(1.0 / 60.0);
  button.GetComponent<Button>()->interactable = false;
  EXPECT_LT(Build(FontAtlas()).vertices[0].color.a, 1.f) << "fades when it takes no input";
}

// The name has the form of a picture, so it counts as a known sprite, but nothing was registered
// under it and the atlas has no rect for it. The batch then falls back to a rounded panel, under a
// different warning from the one for unknown sprite names.
TEST_F(UIBatchTest, PicturesMissingFromTheAtlasDrawAsPanelsAndWarnOnce) {
  LogCapture log;
  Rect("a", *canvas, {100, 100}).AddComponent<Image>(TextureSprite("never_registered_picture"));
  Rect("b", *canvas, {100, 100}).AddComponent<Image>(TextureSprite("never_registered_picture"));
  const UIBatch batch = Build(FontAtlas());
  // Two images ask for the same missing picture, yet it is reported once.
  EXPECT_EQ(log.Count("UI_TEXTURE_UNKNOWN"), 1);
  EXPECT_EQ(log.Count("UI_SPRITE_UNKNOWN"), 0);
  ASSERT_FALSE(batch.vertices.empty());
  EXPECT_EQ(Kind(batch.vertices.back()), static_cast<int>(UIShapeKind::Rounded));
}

}  // namespace
}  // namespace engine
