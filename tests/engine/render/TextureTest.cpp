// Decoding (PNG, PVR containers), the texture cache and its ownership rules.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <GL/gl.h>
#include <png.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "GLTestSupport.h"
#include "../platform/ChildProcess.h"
#include "PvrFixture.h"
#include "engine/render/ImageLimits.h"
#include "engine/render/FileResolver.h"
#include "engine/render/LayerColor.h"
#include "engine/render/PvrImage.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureUploads.h"

namespace engine {
namespace {

using rendertest::at;
using rendertest::colorNear;

struct PvrCase {
  const char* name;
  PvrPixelFormat format;
  uint32_t bitsPerPixel;
  std::vector<uint8_t> twoPixels;  // left then right, little-endian words
  Color4B left, right;
};

const PvrCase kPvrCases[] = {
    {"RGBA8888", PvrPixelFormat::RGBA8888, 32, {10, 20, 30, 40, 250, 240, 230, 220}, {10, 20, 30, 40}, {250, 240, 230, 220}},
    {"BGRA8888", PvrPixelFormat::BGRA8888, 32, {30, 20, 10, 40, 0, 0, 255, 255}, {10, 20, 30, 40}, {255, 0, 0, 255}},
    // 0xF80F: red 15, green 8, blue 0, alpha 15; 0x00F8: alpha 8 (136) of blue 15.
    {"RGBA4444", PvrPixelFormat::RGBA4444, 16, {0x0F, 0xF8, 0xF8, 0x00}, {255, 136, 0, 255}, {0, 0, 255, 136}},
    // 0xF800 pure red, 0x07E0 pure green.
    {"RGB565", PvrPixelFormat::RGB565, 16, {0x00, 0xF8, 0xE0, 0x07}, {255, 0, 0, 255}, {0, 255, 0, 255}},
    {"A8", PvrPixelFormat::A8, 8, {0, 200}, {255, 255, 255, 0}, {255, 255, 255, 200}},
};

class PvrDecodeTest : public ::testing::TestWithParam<PvrCase> {};

TEST_P(PvrDecodeTest, CczPayloadDecodesToRgba) {
  const PvrCase& c = GetParam();
  const auto file = rendertest::ccz(rendertest::pvr2(2, 1, static_cast<uint32_t>(c.format), c.bitsPerPixel, c.twoPixels));
  const std::optional<Image> image = decodePvrCcz(file);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width(), 2);
  ASSERT_EQ(image->height(), 1);
  EXPECT_EQ(image->pixel(0, 0), c.left);
  EXPECT_EQ(image->pixel(1, 0), c.right);
}

INSTANTIATE_TEST_SUITE_P(Formats, PvrDecodeTest, ::testing::ValuesIn(kPvrCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PvrDecode, DamagedFilesAnswerNothing) {
  const auto good = rendertest::pvr2(2, 2, 0x12, 32, std::vector<uint8_t>(16, 7));
  auto truncated = good;
  truncated.resize(good.size() - 1);
  auto badTag = good;
  badTag[44] = 'X';
  auto hugeSize = good;
  hugeSize[4] = hugeSize[5] = hugeSize[6] = 0xff;  // height of millions
  auto pvrtc = rendertest::pvr2(2, 2, 0x19, 4, std::vector<uint8_t>(16, 0));
  for (const auto& bytes : {truncated, badTag, hugeSize, pvrtc}) EXPECT_FALSE(decodePvr(bytes));
  EXPECT_TRUE(decodePvr(good));

  auto packed = rendertest::ccz(good);
  auto wrongMagic = packed;
  wrongMagic[0] = 'X';
  auto cut = packed;
  cut.resize(20);
  auto unknownCompression = packed;
  unknownCompression[5] = 1;
  for (const auto& bytes : {wrongMagic, cut, unknownCompression}) EXPECT_FALSE(decodePvrCcz(bytes));
  EXPECT_FALSE(Image::loadFile("/nonexistent/file.png"));
}

long peakKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A few bytes claiming a huge picture used to allocate it whole (1 GiB, 1.6 GB): each is
// decoded in a child that fails if its memory grew by more than 64 MiB.
TEST(ImageDecode, AHeaderClaimingMoreThanTheRendererCanUseAllocatesNothing) {
  std::vector<uint8_t> cczClaimingAGigabyte{'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, 0x40, 0, 0, 0, 0x78, 0x9c, 3, 0};
  std::vector<uint8_t> cczClaimingTooLittle = rendertest::ccz(rendertest::pvr2(64, 64, 0x12, 32, std::vector<uint8_t>(64 * 64 * 4)));
  cczClaimingTooLittle[15] -= 1;  // one byte fewer than the stream holds
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool png;
  } cases[] = {
      {"20-byte .pvr.ccz claiming 1 GiB", cczClaimingAGigabyte, false},
      {".pvr.ccz whose stream is longer than it claims", cczClaimingTooLittle, false},
      {"PNG claiming 20000 x 20000", rendertest::pngClaiming(20000, 20000), true},
      {"PNG claiming 8192 x 8192", rendertest::pngClaiming(8192, 8192), true},
  };
  for (const auto& c : cases) {
    const std::optional<int> status = testing::runInChild([&c] {
      const long before = peakKilobytes();
      const bool decoded = c.png ? Image::decodeEncoded(c.bytes).has_value() : decodePvrCcz(c.bytes).has_value();
      return decoded ? 1 : (peakKilobytes() - before > 64 * 1024 ? 2 : 0);
    }, std::chrono::seconds(60));
    EXPECT_EQ(status, 0) << c.what << " (1: decoded, 2: allocated)";
  }
}

TEST(ImageDecode, PicturesWiderThanTheLargestTextureAreRefused) {
  ImageLimits::setMaxDimension(8);
  EXPECT_FALSE(Image::decodeEncoded(rendertest::pngClaiming(9, 1, 9 * 4 + 1)));
  EXPECT_FALSE(decodePvrCcz(rendertest::ccz(rendertest::pvr2(1, 9, 0x12, 32, std::vector<uint8_t>(9 * 4)))));
  const std::optional<Image> fits = Image::decodeEncoded(rendertest::pngClaiming(8, 1, 8 * 4 + 1));
  ImageLimits::setMaxDimension(ImageLimits::kDefaultMaxDimension);
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->width(), 8);
  EXPECT_TRUE(decodePvrCcz(rendertest::ccz(rendertest::pvr2(1, 9, 0x12, 32, std::vector<uint8_t>(9 * 4)))));
}

// Our pictures are RGBA, but a hand-made or edited one may be stored in any colour type.
TEST(ImageDecode, EveryColourTypeComesOutAsRgbaRows) {
  const struct {
    const char* what;
    png_uint_32 format;
    std::vector<uint8_t> pixel;
    Color4B expected;
  } cases[] = {
      {"grey", PNG_FORMAT_GRAY, {77}, {77, 77, 77, 255}},
      {"grey and alpha", PNG_FORMAT_GA, {77, 128}, {77, 77, 77, 128}},
      {"RGB", PNG_FORMAT_RGB, {10, 20, 30}, {10, 20, 30, 255}},
      {"BGRA", PNG_FORMAT_BGRA, {30, 20, 10, 40}, {10, 20, 30, 40}},
  };
  for (const auto& c : cases) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 3;
    png.height = 2;
    png.format = c.format;
    std::vector<uint8_t> rows;
    for (int i = 0; i < 6; ++i) rows.insert(rows.end(), c.pixel.begin(), c.pixel.end());
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, rows.data(), 0, nullptr)) << c.what;
    std::vector<uint8_t> file(size);
    ASSERT_TRUE(png_image_write_to_memory(&png, file.data(), &size, 0, rows.data(), 0, nullptr)) << c.what;
    const std::optional<Image> decoded = Image::decodeEncoded(file);
    ASSERT_TRUE(decoded) << c.what;
    EXPECT_EQ(decoded->width(), 3) << c.what;
    EXPECT_EQ(decoded->height(), 2) << c.what;
    EXPECT_TRUE(colorNear(decoded->pixel(2, 1), c.expected, 0)) << c.what;
  }
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    rendertest::clearCaches();
  }
  void TearDown() override {
    Texture2D::setPvrImagesHavePremultipliedAlpha(false);
    FileResolver::set(nullptr);
    rendertest::clearCaches();
    Director::instance().reset();
  }
  rendertest::TempDir dir_;
};

TEST_F(TextureCacheTest, PvrPremultipliedSwitchIsReadWhenLoading) {
  const auto bytes = rendertest::ccz(rendertest::pvr2(1, 1, 0x12, 32, {100, 100, 100, 128}));
  rendertest::writeBytes(dir_.file("a.pvr.ccz"), bytes);
  rendertest::writeBytes(dir_.file("b.pvr.ccz"), bytes);
  auto& cache = TextureCache::instance();
  auto straight = cache.addImage(dir_.file("a.pvr.ccz"));
  Texture2D::setPvrImagesHavePremultipliedAlpha(true);
  auto premultiplied = cache.addImage(dir_.file("b.pvr.ccz"));
  ASSERT_TRUE(straight && premultiplied);
  EXPECT_FALSE(straight->hasPremultipliedAlpha());
  EXPECT_TRUE(premultiplied->hasPremultipliedAlpha());
  // PVR pixels are used as stored, whichever way they were exported.
  EXPECT_EQ(premultiplied->pixels().pixel(0, 0), (Color4B{100, 100, 100, 128}));
  EXPECT_EQ(Sprite::createWithTexture(straight)->blendFunc(), BlendFunc::straight());
  EXPECT_EQ(Sprite::createWithTexture(premultiplied)->blendFunc(), BlendFunc::premultiplied());
}

// A PNG is premultiplied when loaded unless it carries the asset step's mark (an empty chunk
// right after the header) that says its colour is premultiplied already.
TEST_F(TextureCacheTest, OnlyPngsWithoutThePremultipliedMarkAreMultipliedOnLoading) {
  ASSERT_TRUE(rendertest::solidImage(1, 1, {200, 100, 50, 128}).savePng(dir_.file("plain.png")));
  std::ifstream in(dir_.file("plain.png"), std::ios::binary);
  std::vector<uint8_t> marked{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(marked.size(), 33u);
  std::vector<uint8_t> chunk = {0, 0, 0, 0, 'b', 's', 'P', 'M'};
  const uLong crc = crc32(0, chunk.data() + 4, 4);
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(crc >> shift));
  marked.insert(marked.begin() + 33, chunk.begin(), chunk.end());
  rendertest::writeBytes(dir_.file("marked.png"), marked);

  auto multiplied = TextureCache::instance().addImage(dir_.file("plain.png"));
  auto asStored = TextureCache::instance().addImage(dir_.file("marked.png"));
  ASSERT_TRUE(multiplied && asStored);
  EXPECT_EQ(multiplied->pixels().pixel(0, 0), (Color4B{100, 50, 25, 128}));
  EXPECT_EQ(asStored->pixels().pixel(0, 0), (Color4B{200, 100, 50, 128}));
  EXPECT_TRUE(multiplied->hasPremultipliedAlpha() && asStored->hasPremultipliedAlpha());
}

TEST_F(TextureCacheTest, HdVariantIsPreferredAtContentScale2AndSizedInPoints) {
  ASSERT_TRUE(rendertest::solidImage(4, 2, {1, 2, 3, 255}).savePng(dir_.file("pic.png")));
  ASSERT_TRUE(rendertest::solidImage(8, 4, {1, 2, 3, 255}).savePng(dir_.file("pic-hd.png")));
  ASSERT_TRUE(rendertest::solidImage(4, 2, {1, 2, 3, 255}).savePng(dir_.file("sdonly.png")));

  Director::instance().reset(DeviceProfile::phone().withContentScale(2));
  auto hd = TextureCache::instance().addImage(dir_.file("pic.png"));
  auto sd = TextureCache::instance().addImage(dir_.file("sdonly.png"));
  ASSERT_TRUE(hd && sd);
  EXPECT_EQ(hd->pixelsWide(), 8);
  EXPECT_EQ(hd->contentSize(), (Size{4, 2}));
  EXPECT_EQ(sd->contentSize(), (Size{4, 2})) << "a file without an -hd variant keeps its size in points";
  EXPECT_EQ(FileResolver::hdVariant("dir/sheet.pvr.ccz"), "dir/sheet-hd.pvr.ccz");
  EXPECT_EQ(FileResolver::hdVariant("dir.v2/frog"), "dir.v2/frog-hd");

  // A resolver of the platform's replaces the default lookup.
  FileResolver::set([&](const std::string&) { return dir_.file("pic-hd.png"); });
  auto any = TextureCache::instance().addImage("whatever.png");
  ASSERT_TRUE(any);
  EXPECT_EQ(any->pixelsWide(), 8);
}

TEST_F(TextureCacheTest, RemovalNeverFreesATextureASpriteHolds) {
  ASSERT_TRUE(rendertest::solidImage(2, 2, {9, 9, 9, 255}).savePng(dir_.file("held.png")));
  ASSERT_TRUE(rendertest::solidImage(2, 2, {9, 9, 9, 255}).savePng(dir_.file("loose.png")));
  auto& cache = TextureCache::instance();
  auto sprite = Sprite::createWithFile(dir_.file("held.png"));
  ASSERT_TRUE(cache.addImage(dir_.file("loose.png")));
  EXPECT_EQ(cache.addImage(dir_.file("held.png")), sprite->texture()) << "loaded once, shared";

  cache.removeUnusedTextures();
  EXPECT_TRUE(cache.textureForKey(dir_.file("held.png")));
  EXPECT_FALSE(cache.textureForKey(dir_.file("loose.png")));

  Texture2D* held = sprite->texture().get();
  cache.removeAllTextures();
  EXPECT_EQ(cache.size(), 0u);
  ASSERT_EQ(sprite->texture().get(), held);
  EXPECT_EQ(held->referenceCount(), 1) << "the sprite is the last owner";
  EXPECT_EQ(held->pixels().pixel(1, 1), (Color4B{9, 9, 9, 255}));
  EXPECT_NE(cache.addImage(dir_.file("held.png")).get(), held) << "loading again makes a new texture";

  EXPECT_FALSE(cache.addImage(dir_.file("missing.png")));
  EXPECT_FALSE(Sprite::createWithFile(dir_.file("missing.png"))->texture()) << "an empty sprite, not null";
}

// A memory warning frees frames no one shows and then their textures; what a sprite shows
// stays loaded.
TEST_F(TextureCacheTest, PurgeFreesUnusedFramesThenTheirTextures) {
  RenderCaches::registerWithDirector();
  auto& textures = TextureCache::instance();
  auto& frames = SpriteFrameCache::instance();
  auto shown = textures.addImage(rendertest::solidImage(2, 2, {1, 1, 1, 255}), "shown");
  auto unused = textures.addImage(rendertest::solidImage(2, 2, {1, 1, 1, 255}), "unused");
  frames.addSpriteFrame(make<SpriteFrame>(shown, Rect{0, 0, 2, 2}), "shown.png");
  frames.addSpriteFrame(make<SpriteFrame>(unused, Rect{0, 0, 2, 2}), "unused.png");
  shown.reset();
  unused.reset();
  auto sprite = Sprite::createWithSpriteFrameName("shown.png");

  Director::instance().purgeCachedData();
  EXPECT_TRUE(frames.spriteFrameByName("shown.png"));
  EXPECT_FALSE(frames.spriteFrameByName("unused.png"));
  EXPECT_TRUE(textures.textureForKey("shown"));
  EXPECT_FALSE(textures.textureForKey("unused")) << "its only frame went first";
}

TEST_F(TextureCacheTest, ConcurrentLoadsOfOneFileShareOneTexture) {
  ASSERT_TRUE(rendertest::solidImage(64, 64, {1, 1, 1, 255}).savePng(dir_.file("shared.png")));
  std::vector<Ptr<Texture2D>> got(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < got.size(); ++i) {
    threads.emplace_back([&, i] { got[i] = TextureCache::instance().addImage(dir_.file("shared.png")); });
  }
  for (auto& t : threads) t.join();
  for (const auto& t : got) EXPECT_EQ(t, got.front());
  EXPECT_EQ(TextureCache::instance().size(), 1u);
}

class TextureDrawTest : public rendertest::GLTest {};

// A scene of one sprite of `texture` at (100, 100), four times its size.
Ptr<Scene> sceneShowing(const Ptr<Texture2D>& texture) {
  auto sprite = Sprite::createWithTexture(texture);
  sprite->setScale(4);
  sprite->setPosition(100, 100);
  auto scene = create<Scene>();
  scene->addChild(sprite);
  return scene;
}

// Removing the texture from the cache between frames changes nothing on screen.
TEST_F(TextureDrawTest, SpriteStillDrawsAfterItsTextureLeftTheCache) {
  rendertest::TempDir dir;
  ASSERT_TRUE(rendertest::solidImage(4, 4, {0, 200, 0, 255}).savePng(dir.file("green.png")));
  auto scene = create<Scene>();
  auto sprite = Sprite::createWithFile(dir.file("green.png"));
  sprite->setScale(10);
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  EXPECT_TRUE(colorNear(at(render(scene), 100, 100), {0, 200, 0, 255}));
  TextureCache::instance().removeAllTextures();
  Director::instance().step();
  EXPECT_TRUE(colorNear(at(renderer_->readPixels(), 100, 100), {0, 200, 0, 255}));
}

// A strip texture with repeat wrap: a rectangle wider than the picture tiles it, and moving
// the rectangle's origin scrolls it.
TEST_F(TextureDrawTest, RepeatWrapScrollsByTheRectangleOrigin) {
  Image strip(2, 1);
  strip.setPixel(0, 0, {255, 0, 0, 255});
  strip.setPixel(1, 0, {0, 0, 255, 255});
  auto texture = TextureCache::instance().addImage(strip, "strip", true);
  texture->setTexParameters({TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat, TextureWrap::Repeat});
  auto sprite = Sprite::createWithTexture(texture, {0, 0, 8, 1});
  sprite->setAnchorPoint({0, 0});
  sprite->setScaleX(100);  // one texel = 100 pixels
  sprite->setScaleY(100);
  auto scene = create<Scene>();
  scene->addChild(sprite);

  Image frame = render(scene);
  for (int texel = 0; texel < 8; ++texel) {
    const Color4B expected = texel % 2 == 0 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 255};
    EXPECT_TRUE(colorNear(at(frame, texel * 100 + 50, 50), expected)) << "texel " << texel;
  }
  sprite->setTextureRect({1, 0, 8, 1});
  Director::instance().step();
  frame = renderer_->readPixels();
  EXPECT_TRUE(colorNear(at(frame, 50, 50), {0, 0, 255, 255})) << "scrolled by one texel";
  EXPECT_TRUE(colorNear(at(frame, 150, 50), {255, 0, 0, 255}));
}

// A picture read from a file lives once, in GL, after its upload: the texture lets its decoded
// copy go, answers its pixels by reading the file again and, in a new GL context, uploads again
// from the file. A picture made in code has nothing to read again and keeps its copy.
TEST_F(TextureDrawTest, FileTexturesLetTheirPixelsGoOnceUploaded) {
  rendertest::TempDir dir;
  ASSERT_TRUE(rendertest::solidImage(4, 4, {0, 200, 0, 255}).savePng(dir.file("green.png")));
  auto fromFile = Sprite::createWithFile(dir.file("green.png"));
  auto made = TextureCache::instance().addImage(rendertest::solidImage(4, 4, {200, 0, 0, 255}), "red", true);
  auto inCode = Sprite::createWithTexture(made);
  auto scene = create<Scene>();
  for (const auto& [sprite, x] : {std::pair{fromFile, 100.0f}, std::pair{inCode, 300.0f}}) {
    sprite->setScale(10);
    sprite->setPosition(x, 100);
    scene->addChild(sprite);
  }
  const Ptr<Texture2D> file = fromFile->texture();
  EXPECT_TRUE(file->holdsPixels()) << "not uploaded yet";

  for (int context = 0; context < 2; ++context) {
    SCOPED_TRACE(context);
    if (context == 1) startWith(DeviceProfile::tablet(), 1024, 768);
    const Image frame = render(scene);
    EXPECT_TRUE(colorNear(at(frame, 100, 100), {0, 200, 0, 255}));
    EXPECT_TRUE(colorNear(at(frame, 300, 100), {200, 0, 0, 255}));
    EXPECT_FALSE(file->holdsPixels());
    EXPECT_TRUE(made->holdsPixels());
  }
  EXPECT_EQ(file->pixels().pixel(3, 3), (Color4B{0, 200, 0, 255})) << "read from the file again";
  EXPECT_EQ(made->pixels().pixel(3, 3), (Color4B{200, 0, 0, 255}));
}

// Textures wait for their upload from when they are made. A budget uploads the oldest first,
// always some of one, and a large picture in bands over several calls; a texture that is gone
// leaves the list; a renderer without GL uploads nothing. The frame that then draws them
// uploads nothing more.
TEST_F(TextureDrawTest, WaitingTexturesGoUpBeforeTheirFirstDraw) {
  using std::chrono::microseconds;
  TextureUploads::uploadSome(std::chrono::seconds(10));  // whatever earlier tests left
  ASSERT_EQ(TextureUploads::waiting(), 0u);
  auto first = make<Texture2D>(rendertest::solidImage(8, 8, {255, 0, 0, 255}), true);
  { make<Texture2D>(rendertest::solidImage(8, 8, {1, 1, 1, 255}), true); }
  auto second = make<Texture2D>(rendertest::solidImage(8, 8, {0, 255, 0, 255}), true);
  auto large = make<Texture2D>(rendertest::solidImage(1024, 1024, {0, 0, 255, 255}), true);  // 4 MB
  EXPECT_EQ(TextureUploads::waiting(), 3u);

  NullRenderer none;
  Director::instance().setRenderer(&none);
  TextureUploads::uploadSome(std::chrono::seconds(10));
  EXPECT_EQ(TextureUploads::waiting(), 3u);
  Director::instance().setRenderer(renderer_.get());

  const Texture2D::UploadCounts start = Texture2D::uploadCounts();
  EXPECT_EQ(TextureUploads::uploadSome(microseconds(0)), 2u);
  EXPECT_EQ(TextureUploads::uploadSome(microseconds(0)), 1u);
  EXPECT_EQ(TextureUploads::uploadSome(microseconds(0)), 1u) << "a band of the large one only";
  EXPECT_EQ(Texture2D::uploadCounts().textures - start.textures, 2u);
  EXPECT_EQ(TextureUploads::uploadSome(std::chrono::seconds(10)), 0u);
  const Texture2D::UploadCounts uploaded = Texture2D::uploadCounts();
  EXPECT_EQ(uploaded.textures - start.textures, 3u);
  EXPECT_EQ(uploaded.bytes - start.bytes, 2u * 8 * 8 * 4 + 1024u * 1024 * 4);

  auto scene = create<Scene>();
  float x = 100;
  for (const Ptr<Texture2D>& texture : {first, second, large}) {
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setScale(texture == large ? 0.05f : 4.0f);
    sprite->setPosition(x, 100);
    x += 200;
    scene->addChild(sprite);
  }
  const Image frame = render(scene);
  EXPECT_EQ(Texture2D::uploadCounts().textures, uploaded.textures);
  EXPECT_TRUE(colorNear(at(frame, 100, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(at(frame, 300, 100), {0, 255, 0, 255}));
  EXPECT_TRUE(colorNear(at(frame, 500, 100), {0, 0, 255, 255}));
}

// A screen that goes lets its textures go at once, and freeing a large texture's storage takes a
// millisecond or more: their GL names are deleted a few a frame, oldest first, at least one a call.
TEST_F(TextureDrawTest, ReleasedTexturesAreDeletedAFewAFrame) {
  using Clock = std::chrono::steady_clock;
  Texture2D::deleteReleasedUntil(Clock::time_point::max());  // whatever earlier tests left
  std::vector<uint32_t> names;
  {
    std::vector<Ptr<Texture2D>> textures;
    for (int i = 0; i < 3; ++i) {
      textures.push_back(make<Texture2D>(rendertest::solidImage(8, 8, {255, 0, 0, 255}), true));
      names.push_back(textures.back()->glName());
    }
  }
  for (const uint32_t name : names) EXPECT_TRUE(glIsTexture(name)) << "destroyed, not deleted yet";
  EXPECT_EQ(Texture2D::deleteReleasedUntil(Clock::now()), 2u) << "a deadline already past deletes one";
  EXPECT_FALSE(glIsTexture(names[0]));
  EXPECT_TRUE(glIsTexture(names[1]));

  // The next frame deletes the rest within its budget. (Deleted names may be given out again:
  // the new texture takes its name first.)
  auto blue = make<Texture2D>(rendertest::solidImage(8, 8, {0, 0, 255, 255}), true);
  blue->glName();
  auto scene = sceneShowing(blue);
  EXPECT_TRUE(colorNear(at(render(scene), 100, 100), {0, 0, 255, 255}));
  EXPECT_EQ(Texture2D::deleteReleasedUntil(Clock::now()), 0u);
  EXPECT_FALSE(glIsTexture(names[1]));
  EXPECT_FALSE(glIsTexture(names[2]));
}

// Between frames the renderer draws each drawing state the game uses once, one a call, so that
// Mesa compiles its program there and not in the frame a screen first needs it. It binds textures
// of its own for that: a sprite whose texture was bound before still draws its own picture.
TEST_F(TextureDrawTest, DrawingStatesArePreparedOneACallBehindTheFrames) {
  auto red = make<Texture2D>(rendertest::solidImage(8, 8, {255, 0, 0, 255}), true);
  auto scene = sceneShowing(red);
  EXPECT_TRUE(colorNear(at(render(scene), 100, 100), {255, 0, 0, 255}));
  int calls = 0;
  while (!renderer_->drawStatesPrepared() && calls < 100) {
    renderer_->uploadWaitingTextures(std::chrono::microseconds(0));
    ++calls;
  }
  EXPECT_TRUE(renderer_->drawStatesPrepared());
  EXPECT_GT(calls, 1) << "one state a call, not all in one frame";
  const Image frame = render(scene);
  EXPECT_TRUE(colorNear(at(frame, 100, 100), {255, 0, 0, 255}));
  EXPECT_TRUE(colorNear(at(frame, 0, 0), {0, 0, 0, 255})) << "nothing drawn ahead stays on screen";
}

// Once freeing a large texture has shown what freeing costs, a call whose deadline leaves too
// little time for the next large one leaves it for the next call, after the one it always deletes.
TEST_F(TextureDrawTest, ALargeReleasedTextureWaitsForAFrameWithTimeForIt) {
  using Clock = std::chrono::steady_clock;
  Texture2D::deleteReleasedUntil(Clock::time_point::max());
  auto made = [](int side) {
    auto texture = make<Texture2D>(rendertest::solidImage(side, side, {0, 0, 255, 255}), true);
    const uint32_t name = texture->glName();
    return name;
  };
  made(2048);  // teaches the cost
  Texture2D::deleteReleasedUntil(Clock::time_point::max());
  const uint32_t small = made(8);
  const uint32_t large = made(2048);
  EXPECT_EQ(Texture2D::deleteReleasedUntil(Clock::now() + std::chrono::microseconds(20)), 1u);
  EXPECT_FALSE(glIsTexture(small));
  EXPECT_TRUE(glIsTexture(large)) << "expected to overrun the deadline";
  EXPECT_EQ(Texture2D::deleteReleasedUntil(Clock::now()), 0u) << "at least one a call";
  EXPECT_FALSE(glIsTexture(large));
}

}  // namespace
}  // namespace engine
