// The pieces of the asset pipeline on small fixtures: packing, the texture encodings, the
// frame list, sound files, bitmap-font glyphs and skipping outputs that are current.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/core/Concat.h"
#include "engine/plist/Value.h"
#include "tools/ResourceFolder.h"
#include "tools/TempDir.h"
#include "tools/assets/AssetContext.h"
#include "tools/assets/BitmapFont.h"
#include "tools/assets/Freshness.h"
#include "tools/assets/Image.h"
#include "tools/assets/SheetPlist.h"
#include "tools/assets/SoundSynth.h"
#include "tools/assets/SpriteSheet.h"

namespace bsk::assets {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// The colour is captured by value, so the function outlives this call. cairo_paint fills the whole
// current clip and ignores the size passed in, so a frame keeps its neighbours' colours only while
// the packer confines its drawing to its own rectangle.
DrawFn solid(double r, double g, double b) {
  return [=](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
  };
}

// Tests depend on this order and these sizes: the packing test matches colours and widths by
// index, and the plist test takes frame 0 to be the red 30 x 10 one.
SheetSpec threeSolidFrames() {
  return {"fixture",
          TextureKind::Png,
          {{"red.png", 30, 10, solid(1, 0, 0)}, {"green.png", 12.5, 20, solid(0, 1, 0)},
           {"blue.png", 40, 40, solid(0, 0, 1)}}};
}

// Rows follow each other without padding, four bytes a pixel. In a picture 64 wide, (3, 2) starts
// at byte (2 * 64 + 3) * 4 = 524. There is no bounds check, and the pointer is good only while the
// image lives and its buffer is not resized.
const uint8_t* pixel(const Image& img, int x, int y) {
  return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

TEST(SpriteSheetPacking, FramesLandWhereTheListSaysWithoutOverlapAtEachScale) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const PackedSheet packed = packSheet(threeSolidFrames(), scale);
    ASSERT_EQ(packed.frames.size(), 3u);
    const uint8_t expected[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const double widths[3] = {30, 12.5, 40};
    for (size_t i = 0; i < 3; ++i) {
      const PackedFrame& f = packed.frames[i];
      // At scale 2 the same frame is exactly 25 pixels, so only scale 1 exercises the rounding.
      EXPECT_EQ(f.width, pixelsFor(widths[i], scale));  // 12.5 points round up to 13 pixels
      // The frame's corners carry its own colour: nothing else was drawn over it.
      for (auto [x, y] : {std::pair{f.x, f.y}, std::pair{f.x + f.width - 1, f.y + f.height - 1}}) {
        // The far corner matters most for the 12.5-point frame: its 13th column is only half
        // covered by the frame, yet must still be fully opaque.
        const uint8_t* p = pixel(packed.texture, x, y);
        EXPECT_EQ(p[0], expected[i][0]);
        EXPECT_EQ(p[1], expected[i][1]);
        EXPECT_EQ(p[2], expected[i][2]);
        EXPECT_EQ(p[3], 255);
      }
      for (size_t j = i + 1; j < 3; ++j) {
        const PackedFrame& g = packed.frames[j];
        // A gap of two pixels on either axis is enough. A frame at x = 0 and 30 wide allows its
        // right-hand neighbour to start at 32, not at 31.
        const bool apart = f.x + f.width + 2 <= g.x || g.x + g.width + 2 <= f.x ||
                           f.y + f.height + 2 <= g.y || g.y + g.height + 2 <= f.y;
        EXPECT_TRUE(apart) << f.name << " and " << g.name << " touch";
      }
    }
    // Power-of-two sides.
    EXPECT_EQ(packed.texture.width & (packed.texture.width - 1), 0);
    // A power of two has a single bit set, which n & (n - 1) clears: 64 & 63 is 0, while 96 & 95
    // leaves 64.
    EXPECT_EQ(packed.texture.height & (packed.texture.height - 1), 0);
  }
}

TEST(SpriteSheetPacking, FramesTooLargeForAnyTextureAnswerEmpty) {
  // One side is enough to refuse the sheet: the frame is 5000 pixels wide at scale 1 but only 10
  // high. Failure shows as an empty frame list, so a caller has to check for it.
  SheetSpec huge{"huge", TextureKind::Png, {{"wall.png", 5000, 10, solid(1, 1, 1)}}};
  EXPECT_TRUE(packSheet(huge, 1).frames.empty());
}

// A tight sheet packs each frame without its transparent border, keeping one clear pixel, and a
// picture that repeats once under both names; its list places the trimmed part in the whole.
TEST(SpriteSheetPacking, TightSheetsTrimBordersAndKeepRepeatsOnce) {
  // A 4 x 2 point square, red, 10 points from the left and 6 from the top of a 40 x 20 frame.
  const DrawFn dot = [](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 10, 6, 4, 2);
    cairo_fill(cr);
  };
  SheetSpec sheet{"tight", TextureKind::Png, {{"a.png", 40, 20, dot}, {"b.png", 40, 20, dot}, {"c.png", 40, 20, solid(0, 0, 1)}}};
  sheet.tight = true;
  const PackedSheet packed = packSheet(sheet, 1);
  // A shared picture still gets an entry under both names; only its place in the texture is
  // shared.
  ASSERT_EQ(packed.frames.size(), 3u);
  const PackedFrame& a = packed.frames[0];
  const PackedFrame& b = packed.frames[1];
  EXPECT_EQ(std::tie(a.x, a.y, a.width, a.height), std::tie(b.x, b.y, b.width, b.height)) << "packed once";
  // The ink covers columns 10 to 13 and rows 6 and 7. One clear pixel on each side moves the
  // origin to (9, 5) and makes the size 4 + 2 by 2 + 2.
  EXPECT_EQ(std::tie(a.sourceX, a.sourceY, a.width, a.height, a.sourceWidth, a.sourceHeight),
            std::make_tuple(9, 5, 6, 4, 40, 20));
  EXPECT_EQ(pixel(packed.texture, a.x, a.y)[3], 0) << "the clear pixel kept around it";
  EXPECT_EQ(pixel(packed.texture, a.x + 1, a.y + 1)[0], 255);
  const PackedFrame& c = packed.frames[2];
  EXPECT_EQ(std::tie(c.width, c.height, c.sourceX, c.sourceY), std::make_tuple(40, 20, 0, 0)) << "nothing to trim";

  const engine::plist::Value v = sheetPlist(packed, "tight.png");
  // This rectangle is measured from the top left of the untrimmed frame with y down, unlike the
  // offset below, which runs between centres with y up.
  EXPECT_EQ(v["frames"]["a.png"]["sourceColorRect"].asString(), "{{9,5},{6,4}}");
  EXPECT_EQ(v["frames"]["a.png"]["sourceSize"].asString(), "{40,20}");
  // Its centre (12, 7) from the frame's (20, 10), y up.
  EXPECT_EQ(v["frames"]["a.png"]["offset"].asString(), "{-8,3}");
  EXPECT_EQ(v["frames"]["c.png"]["offset"].asString(), "{0,0}");
}

TEST(SheetPlist, FramesCarryTheCommonKeysAndTheMetadataNamesTheTexture) {
  const PackedSheet packed = packSheet(threeSolidFrames(), 1);
  const engine::plist::Value v = sheetPlist(packed, "fixture.png");
  const auto& red = v["frames"]["red.png"];
  const PackedFrame& f = packed.frames[0];
  // The position is read back from the packer, which may place the frame anywhere; only the size
  // is fixed here.
  EXPECT_EQ(red["frame"].asString(), engine::concat("{{", std::to_string(f.x), ",", std::to_string(f.y), "},{30,10}}"));
  EXPECT_EQ(red["offset"].asString(), "{0,0}");
  EXPECT_TRUE(red["rotated"].isBoolean());
  EXPECT_FALSE(red["rotated"].asBool(true));
  EXPECT_EQ(red["sourceSize"].asString(), "{30,10}");
  EXPECT_EQ(red["sourceColorRect"].asString(), "{{0,0},{30,10}}");
  EXPECT_EQ(v["metadata"]["format"].asInt(), 2);
  EXPECT_EQ(v["metadata"]["textureFileName"].asString(), "fixture.png");
  EXPECT_EQ(v["metadata"]["size"].asString(),
            engine::concat("{", std::to_string(packed.texture.width), ",", std::to_string(packed.texture.height), "}"));
}

// Two pixels, straight alpha: red at half alpha, an opaque grey.
Image halfRedAndOpaqueGrey() {
  Image img(2, 1);
  const uint8_t halfRed[4] = {255, 0, 0, 128};
  const uint8_t opaqueGrey[4] = {100, 150, 200, 255};
  std::copy(halfRed, halfRed + 4, img.rgba.begin());
  std::copy(opaqueGrey, opaqueGrey + 4, img.rgba.begin() + 4);
  return img;
}

TEST(TextureFiles, PvrCczHasItsHeadersAndPremultipliedPixels) {
  const Image img = halfRedAndOpaqueGrey();
  const std::vector<uint8_t> ccz = encodeCcz(encodePvr(img));
  ASSERT_GE(ccz.size(), 16u);
  EXPECT_EQ(std::string(ccz.begin(), ccz.begin() + 4), "CCZ!");
  EXPECT_EQ(ccz[5], 0);                  // zlib
  EXPECT_EQ(ccz[6] * 256 + ccz[7], 2);   // version, big-endian
  // The length fills bytes 12 to 15, and 60 fits in the last one: a 52-byte header and two pixels
  // of four bytes.
  EXPECT_EQ(ccz[15], 52 + 8);            // big-endian length of header and pixels

  TempDir dir;
  const fs::path file = dir.path() / "t.pvr.ccz";
  ASSERT_TRUE(writeBytes(file, ccz));
  const auto px = test::readTexture(file);
  ASSERT_TRUE(px.has_value());
  EXPECT_EQ(px->width, 2);
  EXPECT_EQ(px->height, 1);
  // Red becomes 255 * 128 / 255 = 128. The grey has full alpha, so multiplying leaves it as it
  // was.
  const std::vector<uint8_t> expected = {128, 0, 0, 128, 100, 150, 200, 255};
  EXPECT_EQ(px->rgba, expected);
}

// The game's PNGs hold their colour premultiplied, like its PVRs, and carry the mark that tells
// the game not to multiply again.
TEST(TextureFiles, PngHoldsPremultipliedColourAndItsMark) {
  const Image img = halfRedAndOpaqueGrey();
  TempDir dir;
  const fs::path file = dir.path() / "t.png";
  ASSERT_TRUE(writePng(file, img));
  const auto px = test::readTexture(file);
  ASSERT_TRUE(px.has_value()) << "still a PNG any reader takes";
  EXPECT_TRUE(px->premultiplied);
  const std::vector<uint8_t> expected = {128, 0, 0, 128, 100, 150, 200, 255};
  EXPECT_EQ(px->rgba, expected);
}

TEST(TextureFiles, CairoPicturesBecomeStraightAlpha) {
  const Image img = renderPicture(
      [](cairo_t* cr, double, double) {
        cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
        cairo_paint(cr);
      },
      1, 1, 1);
  ASSERT_EQ(img.rgba.size(), 4u);
  EXPECT_EQ(img.rgba[2], 255);  // not the premultiplied 128
  // Half of 255 is 127.5, which may round either way.
  EXPECT_NEAR(img.rgba[3], 128, 1);
}

TEST(SoundFiles, WavLengthRoundTripsAndOtherBytesAreRefused) {
  SoundBuffer s;
  s.addTone({440, 880, 0.25});
  s.addNoise({0.1}, 3, 0.3);  // ends at 0.4 s
  EXPECT_NEAR(wavSeconds(encodeWav(s)), 0.4, 1e-3);
  s.setLength(2.0);
  EXPECT_NEAR(wavSeconds(encodeWav(s)), 2.0, 1e-3);
  // A refusal is a negative length, so it cannot be mistaken for a sound of zero seconds.
  EXPECT_LT(wavSeconds({}), 0);
  const std::string notWav = "OggS plus some other container bytes";
  EXPECT_LT(wavSeconds(std::vector<uint8_t>(notWav.begin(), notWav.end())), 0);
}

TEST(BitmapFonts, GlyphsAreWhiteInsideADarkOutlineAndMissingLettersAreReported) {
  // The test needs this font installed: a face that cannot be opened gives no glyphs, and the size
  // check below then stops the test.
  const BitmapFontSpec spec{"probe", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 32, 3, false};
  const uint32_t privateUse = 0xe000;
  const BitmapFont font = renderBitmapFont(spec, 1, {'O', privateUse});
  ASSERT_EQ(font.glyphs.size(), 1u);
  EXPECT_EQ(font.missing, std::vector<uint32_t>{privateUse});
  const FontGlyph& o = font.glyphs[0];
  // Along the middle row: transparent, then dark outline, then white stroke of the "O".
  bool sawDark = false, sawWhiteAfterDark = false;
  for (int x = o.x; x < o.x + o.width; ++x) {
    const uint8_t* p = pixel(font.page, x, o.y + o.height / 2);
    // The thresholds pass over the blended pixels at the edges. White counts only once dark has
    // been seen, which proves the order from the left.
    if (p[3] > 200 && p[0] < 60) sawDark = true;
    if (sawDark && p[3] > 200 && p[0] > 230 && p[1] > 230) sawWhiteAfterDark = true;
  }
  EXPECT_TRUE(sawWhiteAfterDark);
  const std::string text = bmfontText(font, "probe.png");
  EXPECT_NE(text.find("page id=0 file=\"probe.png\""), std::string::npos);
  EXPECT_NE(text.find("chars count=1\n"), std::string::npos);
  // 79 is the code of "O". The trailing space keeps a longer id such as 790 from matching.
  EXPECT_NE(text.find("char id=79 "), std::string::npos);
}

TEST(BitmapFonts, AFaceThatCannotBeOpenedGivesNoGlyphs) {
  const BitmapFontSpec spec{"none", "/nonexistent/face.ttf", 20, 2, false};
  EXPECT_TRUE(renderBitmapFont(spec, 1, {'A'}).glyphs.empty());
}

// Uses the file clock, the one last_write_time works in, so the subtraction gives a valid file
// time.
void setAge(const fs::path& p, std::chrono::seconds age) {
  fs::last_write_time(p, fs::file_time_type::clock::now() - age);
}
// The temporary stream closes at the end of the statement, so the file is complete before the next
// step looks at its time.
void touchFile(const fs::path& p) { std::ofstream(p) << "x"; }

TEST(Freshness, OutputsAreCurrentOnlyWhenAllExistAndNoneIsOlderThanASource) {
  TempDir dir;
  const fs::path src = dir.path() / "src.svg", a = dir.path() / "a.png", b = dir.path() / "b.png";
  touchFile(src);
  touchFile(a);
  EXPECT_FALSE(isCurrent({a, b}, {src})) << "b is missing";
  touchFile(b);
  EXPECT_TRUE(isCurrent({a, b}, {src}));
  setAge(a, std::chrono::hours(24 * 365 * 20));  // older than the source and the program
  EXPECT_FALSE(isCurrent({a, b}, {src}));
  EXPECT_FALSE(isCurrent({b}, {dir.path() / "gone.svg"})) << "a missing source counts as changed";
  // With no outputs there is nothing to be out of date, yet the answer must still be no.
  EXPECT_FALSE(isCurrent({}, {src}));
}

TEST(Freshness, ASecondRunRewritesNothingButRemakesAStaleOutput) {
  TempDir dir;
  AssetContext ctx;
  ctx.sourceDir = dir.path();
  ctx.outDir = dir.path();
  ASSERT_TRUE(buildSounds(ctx));
  const fs::path tap = dir.path() / "tap.caf", music = dir.path() / "music.m4a";
  // Only one output is aged, so the second run has to judge the outputs separately rather than
  // remake the whole set.
  setAge(tap, std::chrono::hours(24 * 365 * 20));
  const auto musicTime = fs::last_write_time(music);
  ASSERT_TRUE(buildSounds(ctx));
  EXPECT_EQ(fs::last_write_time(music), musicTime);
  // Compared with the first run's time less an hour of slack: the twenty-year-old stamp fails
  // this, a remade file passes.
  EXPECT_GT(fs::last_write_time(tap), musicTime - std::chrono::hours(1)) << "the stale click was not remade";
  EXPECT_TRUE(ctx.errors.empty());
}

}  // namespace
}  // namespace bsk::assets
