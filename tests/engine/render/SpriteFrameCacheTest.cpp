// Sprite sheets: the four sheet formats, ".pvr.ccz" textures made by the test, trimmed and
// turned frames, and quiet answers for what is missing.

#include <gtest/gtest.h>

#include "GLTestSupport.h"
#include "../plist/HostilePropertyLists.h"
#include "PvrFixture.h"
#include "engine/plist/PropertyList.h"
#include "engine/render/NumberedFrames.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;
namespace pl = engine::plist;

// Writes small sprite sheets into a temporary folder or builds them in memory, loads them into the
// shared SpriteFrameCache and checks what comes back. Some tests render a scene and read pixels at
// points inside each quadrant, while others compare quad corners or frame fields. The helpers
// build one 4x4 picture and one sheet that most of the sheet tests load, so a change to either
// moves the expected colours and positions in several tests. The frame cache is a singleton: a
// sheet has to be added before sprites are created from its frame names, and leftover frames could
// answer for a later sheet.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// 4x4 pixels: red top-left, green top-right, blue bottom-left, white bottom-right quadrant.
std::vector<uint8_t> quadrantPixels() {
  // Rows run from the top down with four bytes a pixel, 64 bytes in all.
  std::vector<uint8_t> px;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Color4B c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
      px.insert(px.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return px;
}

// Rectangles are "{{x,y},{width,height}}" in texture pixels counted from the top-left corner. For
// a rotated frame the size is the one before turning: "{{2,0},{4,2}}" covers 2 columns and 4 rows
// of the texture, x 2 to 4 and y 0 to 4.
pl::Value format2Frame(const char* frame, const char* offset, bool rotated, const char* sourceSize) {
  return pl::Dictionary{{"frame", frame}, {"offset", offset}, {"rotated", rotated}, {"sourceSize", sourceSize}};
}

// A format-2 sheet over "quadrants.pvr.ccz" in `dir`.
void writeSheet(const rendertest::TempDir& dir) {
  // The texture goes into the same folder as the sheet, whose metadata names it without a path.
  rendertest::writeBytes(dir.file("quadrants.pvr.ccz"), rendertest::ccz(rendertest::pvr2(4, 4, 0x12, 32, quadrantPixels())));
  pl::Dictionary frames{
      {"red.png", format2Frame("{{0,0},{2,2}}", "{0,0}", false, "{2,2}")},
      {"green.png", format2Frame("{{2,0},{2,2}}", "{0,0}", false, "{2,2}")},
      // A 4x2 picture stored turned 90° clockwise as the texture's right column (green over
      // white): turned back, its left half is green and its right half white.
      {"turned.png", format2Frame("{{2,0},{4,2}}", "{0,0}", true, "{4,2}")},
      {"trimmed.png", format2Frame("{{0,2},{2,2}}", "{1,-1}", false, "{6,4}")},
      {"walk0001.png", format2Frame("{{0,0},{2,2}}", "{0,0}", false, "{2,2}")},
      {"walk0002.png", format2Frame("{{2,0},{2,2}}", "{0,0}", false, "{2,2}")},
  };
  pl::Value sheet = pl::Dictionary{
      {"frames", frames},
      {"metadata", pl::Dictionary{{"format", 2}, {"textureFileName", "quadrants.pvr.ccz"}}},
  };
  // A failed ASSERT here leaves only this helper, not the calling test, so callers check the
  // loading themselves.
  ASSERT_TRUE(pl::writeFile(dir.file("sheet.plist"), sheet));
}

class SpriteSheetTest : public rendertest::GLTest {
 protected:
  // At scale 50 a 2x2 frame covers 100x100 around (x, y), and the 4x2 "turned.png" covers 200x100.
  Ptr<Sprite> bigSprite(const std::string& frame, float x, float y) {
    auto sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setScale(50);
    sprite->setPosition(x, y);
    return sprite;
  }
  rendertest::TempDir dir_;
};

TEST_F(SpriteSheetTest, FramesOfAPvrCczSheetDrawTheirPartOfTheTexture) {
  writeSheet(dir_);
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(dir_.file("sheet.plist")));
  auto scene = create<Scene>();
  scene->addChild(bigSprite("red.png", 200, 200));
  scene->addChild(bigSprite("green.png", 500, 200));
  auto turned = bigSprite("turned.png", 500, 550);
  scene->addChild(turned);
  // The content size is that of the upright picture, not of the 2x4 area it fills in the texture.
  EXPECT_EQ(turned->contentSize(), (Size{4, 2}));

  const Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 200, 200), kRed));
  EXPECT_TRUE(colorNear(at(frame, 500, 200), kGreen));
  // The turned sprite spans x 400 to 600 and y 500 to 600, so 450 and 550 are the middles of its
  // halves. Turned back the wrong way, white would be on the left.
  EXPECT_TRUE(colorNear(at(frame, 500 - 50, 550), kGreen));
  EXPECT_TRUE(colorNear(at(frame, 500 + 50, 550), kWhite));
  EXPECT_TRUE(colorNear(at(frame, 500 - 50, 550 + 40), kGreen)) << "upright: the top of the left half";
}

// Flipping mirrors the picture on screen: which quadrant lands top-left.
TEST_F(SpriteSheetTest, FlipsMirrorThePicture) {
  auto texture = TextureCache::instance().addImage(Image(4, 4, quadrantPixels()), "quadrants", true);
  struct Case {
    bool flipX, flipY;
    Color4B topLeft;
  };
  // Flipping X brings the top-right quadrant to the top-left, flipping Y the bottom-left one, and
  // both together the bottom-right one.
  const Case cases[] = {{false, false, kRed}, {true, false, kGreen}, {false, true, kBlue}, {true, true, kWhite}};
  auto scene = create<Scene>();
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setScale(40);  // 160 pixels
    // Centres are 200 apart and each sprite is 160 wide, so neighbours keep a gap of 40 and cannot
    // cover each other's sample points.
    sprite->setPosition(100 + 200.0f * i, 300);
    sprite->setFlipX(cases[i].flipX);
    sprite->setFlipY(cases[i].flipY);
    scene->addChild(sprite);
  }
  const Image frame = render(scene);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Screen y grows upwards, so 40 left of and 40 above the centre is the middle of the 80-pixel
    // top-left quadrant.
    EXPECT_TRUE(colorNear(at(frame, 100 + 200 * static_cast<int>(i) - 40, 340), cases[i].topLeft))
        << "flipX " << cases[i].flipX << " flipY " << cases[i].flipY;
  }
}

TEST_F(SpriteSheetTest, TrimmedFrameSitsByItsOffsetInsideItsOriginalSize) {
  writeSheet(dir_);
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(dir_.file("sheet.plist")));
  auto sprite = Sprite::createWithSpriteFrameName("trimmed.png");
  EXPECT_EQ(sprite->contentSize(), (Size{6, 4}));
  // The identity transform gives the corners in the sprite's own space, with no position or anchor
  // mixed in.
  const TexturedQuad q = sprite->worldQuad(AffineTransform::identity());
  // Centred in 6x4 (at 2, 1) and moved by (1, -1).
  EXPECT_EQ(q.bl.position, (Vec2{3, 0}));
  // The bottom-left corner is ((6-2)/2+1, (4-2)/2-1) = (3, 0), and adding the 2x2 trimmed size
  // gives (5, 2).
  EXPECT_EQ(q.tr.position, (Vec2{5, 2}));
  sprite->setFlipX(true);
  // Only the x offset changes sign: (6-2)/2-1 = 1. Without that the trimmed picture would jump
  // sideways when flipped.
  EXPECT_EQ(sprite->worldQuad(AffineTransform::identity()).bl.position, (Vec2{1, 0})) << "flipping mirrors the offset";
}

TEST_F(SpriteSheetTest, MissingSheetsFramesAndTexturesAnswerQuietly) {
  auto& cache = SpriteFrameCache::instance();
  EXPECT_FALSE(cache.addSpriteFramesWithFile(dir_.file("none.plist")));
  EXPECT_FALSE(cache.spriteFrameByName("none.png"));
  // An unknown frame name still gives a sprite, so callers can position it or add it without a
  // null check.
  auto sprite = Sprite::createWithSpriteFrameName("none.png");
  ASSERT_TRUE(sprite);
  EXPECT_FALSE(sprite->texture());
  // NullRenderer counts draw calls, which shows that visiting a sprite without a texture submits
  // nothing.
  NullRenderer counter;
  sprite->visit(counter, AffineTransform::identity());
  EXPECT_EQ(counter.drawCalls, 0);

  // A sheet whose texture is missing loads nothing.
  pl::Value sheet = pl::Dictionary{{"frames", pl::Dictionary{{"x.png", format2Frame("{{0,0},{1,1}}", "{0,0}", false, "{1,1}")}}},
                                   {"metadata", pl::Dictionary{{"format", 2}, {"textureFileName", "gone.png"}}}};
  ASSERT_TRUE(pl::writeFile(dir_.file("orphan.plist"), sheet));
  EXPECT_FALSE(cache.addSpriteFramesWithFile(dir_.file("orphan.plist")));
  // The frame entry itself is well formed, so this shows that no frames are registered when their
  // texture cannot be loaded.
  EXPECT_FALSE(cache.spriteFrameByName("x.png"));
}

// A damaged binary sheet aborted the game inside libplist: now it has no frames.
TEST_F(SpriteSheetTest, ASheetThatCannotBeReadHasNoFrames) {
  // The texture and a good sheet are written first and then only the sheet is overwritten, so a
  // missing texture cannot be the cause of the failure.
  writeSheet(dir_);
  const std::string damaged = pl::hostile::binaryNulKey();
  // Copying by iterators keeps zero bytes inside the string, which a C string would end at.
  rendertest::writeBytes(dir_.file("sheet.plist"), std::vector<uint8_t>(damaged.begin(), damaged.end()));
  EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile(dir_.file("sheet.plist")));
  // This needs a cache in which no earlier test has left "red.png".
  EXPECT_FALSE(SpriteFrameCache::instance().spriteFrameByName("red.png"));
}

TEST_F(SpriteSheetTest, NumberedFramesMakeAnAnimationUpToTheFirstMissing) {
  writeSheet(dir_);
  ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(dir_.file("sheet.plist")));
  // Numbering starts at 1: "walk0001.png" and "walk0002.png" are found, and the missing
  // "walk0003.png" ends the animation.
  auto animation = animationFromNumberedFrames("walk%.4i.png", 0.1f);
  ASSERT_EQ(animation->frames().size(), 2u);
  EXPECT_EQ(dynamic_cast<SpriteFrame&>(*animation->frames()[1]).name(), "walk0002.png");
  // A refused format gives an animation without frames, not null, so the result can be used
  // directly.
  EXPECT_TRUE(animationFromNumberedFrames("walk%s.png", 0.1f)->frames().empty()) << "not an integer format";
  EXPECT_TRUE(animationFromNumberedFrames("walk%04d%i.png", 0.1f)->frames().empty());
  // A width past two digits overflowed while it was read (found by fuzzing).
  EXPECT_TRUE(animationFromNumberedFrames("walk%09999999999d.png", 0.1f)->frames().empty());
  // "%04d" and "%.4i" both write 1 as "0001", so they find the same two frames.
  EXPECT_EQ(animationFromNumberedFrames("walk%04d.png", 0.1f)->frames().size(), 2u);

  auto& animations = AnimationCache::instance();
  animations.addAnimation(animation, "walk");
  auto replacement = Animation::create({}, 0.2f);
  animations.addAnimation(replacement, "walk");
  // Adding under a name already in use replaces the earlier animation.
  EXPECT_EQ(animations.animationByName("walk"), replacement);
  EXPECT_FALSE(animations.animationByName("run"));

  // Frame animations drive sprites through FrameDisplayTarget.
  auto sprite = Sprite::createWithSpriteFrameName("walk0001.png");
  FrameDisplayTarget& target = *sprite;
  // Animations hold frames by a general type, so the sprite is driven through its base interface
  // and the checks cast back to SpriteFrame.
  target.setDisplayFrame(animation->frames()[1]);
  EXPECT_EQ(sprite->frameName(), "walk0002.png");
  EXPECT_TRUE(sprite->isFrameDisplayed(dynamic_cast<const SpriteFrame*>(animation->frames()[1].get())));
}

// The same frame written in each sheet format reads the same.
TEST(SpriteSheetFormats, AllFormatsReadTheSameFrame) {
  auto texture = make<Texture2D>(Image(64, 64), true, 2);  // an "-hd" texture: pixels / 2
  // Values are in pixels and come out halved: {{8,4},{10,6}} becomes {4, 2, 5, 3}, offset {2,-2}
  // becomes {1, -1} and 20x12 becomes 10x6.
  const std::pair<int, pl::Value> sheets[] = {
      {0, pl::Dictionary{{"x", 8}, {"y", 4}, {"width", 10}, {"height", 6}, {"offsetX", 2}, {"offsetY", -2},
                         {"originalWidth", 20}, {"originalHeight", 12}}},
      {1, pl::Dictionary{{"frame", "{{8,4},{10,6}}"}, {"offset", "{2,-2}"}, {"sourceSize", "{20,12}"}}},
      {2, pl::Dictionary{{"frame", "{{8,4},{10,6}}"}, {"offset", "{2,-2}"}, {"rotated", true}, {"sourceSize", "{20,12}"}}},
      {3, pl::Dictionary{{"textureRect", "{{8,4},{10,6}}"}, {"spriteSize", "{10,6}"}, {"spriteOffset", "{2,-2}"},
                         {"textureRotated", true}, {"spriteSourceSize", "{20,12}"},
                         {"aliases", pl::Array{"alias.png"}}}},
  };
  for (const auto& [format, frame] : sheets) {
    SCOPED_TRACE(format);
    auto& cache = SpriteFrameCache::instance();
    // Every round uses the name "f.png", so a frame left from the previous format could hide one
    // that failed to load.
    cache.removeSpriteFrames();
    // The texture is handed over directly, so the metadata needs only the format number and no
    // file is read.
    cache.addSpriteFramesWithDictionary(
        pl::Dictionary{{"frames", pl::Dictionary{{"f.png", frame}}}, {"metadata", pl::Dictionary{{"format", format}}}},
        texture);
    auto f = cache.spriteFrameByName("f.png");
    ASSERT_TRUE(f);
    // The rectangle is 5x3 for the turned formats too: turning is kept as a flag and does not swap
    // width and height.
    EXPECT_EQ(f->rect(), (Rect{4, 2, 5, 3}));
    EXPECT_EQ(f->offset(), (Vec2{1, -1}));
    EXPECT_EQ(f->originalSize(), (Size{10, 6}));
    EXPECT_EQ(f->isRotated(), format >= 2);
    // An alias is a second name for the same frame, and only the format 3 entry lists one.
    EXPECT_EQ(cache.spriteFrameByName("alias.png") != nullptr, format == 3);
  }
  SpriteFrameCache::instance().removeSpriteFrames();
}

}  // namespace
}  // namespace engine
