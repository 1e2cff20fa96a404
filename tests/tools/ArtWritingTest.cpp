// Writing the art side by side and checking it by its pixels: the PNG writer keeps every pixel,
// sheets built on several threads come out as on one with their errors in table order, and
// the folder comparison sees pixels, not file bytes.
#include <gtest/gtest.h>

#include <cairo.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/core/Concat.h"
#include "tools/TempDir.h"
#include "tools/assets/AssetContext.h"
#include "tools/assets/Image.h"
#include "tools/assets/ResourceCompare.h"
#include "tools/assets/SpriteSheet.h"

namespace bsk::assets {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Every alpha, colours under zero alpha, an odd size: what a careless encoder would lose.
Image gradient(int w, int h) {
  Image img(w, h);
  // Byte 7 gives 7 * 37 + 1 = 260, stored as 4. Without the i / 7 term the alphas, each fourth
  // byte, would take only 64 values and repeat every 64 pixels.
  for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>((i * 37 + i / 7) % 256);
  return img;
}

// The colour multiplied by the alpha, as the game's PNGs hold it.
Image premultiplied(Image img) {
  // Adding 127 before dividing by 255 rounds to the nearest value: 201 under alpha 100 is 20100 /
  // 255 = 78.8 and becomes 79, not 78. The alpha byte itself stays as it is.
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<uint8_t>((img.rgba[i + c] * img.rgba[i + 3] + 127) / 255);
  return img;
}

TEST(TextureFiles, PngKeepsEveryPixelAsWrittenPremultiplied) {
  TempDir dir("png");
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{130, 65}}) {
    const Image img = gradient(w, h);
    const fs::path file = dir.path() / engine::concat("p", std::to_string(w), ".png");
    ASSERT_TRUE(writePng(file, img));
    const auto back = readTexture(file);
    ASSERT_TRUE(back.has_value()) << w << "x" << h;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    // writePng() takes plain colours and multiplies them itself, so the bytes read back match the
    // multiplied copy, not the input.
    EXPECT_EQ(back->rgba, premultiplied(img).rgba) << w << "x" << h;
  }
  EXPECT_FALSE(writePng(dir.path() / "empty.png", Image()));
  // A missing folder is an error; the writer does not create it.
  EXPECT_FALSE(writePng(dir.path() / "no-such-folder" / "x.png", gradient(2, 2)));
}

DrawFn disc(double r, double g, double b) {
  // The colour is captured by value because the drawing runs after disc() has returned.
  return [=](cairo_t* cr, double w, double h) {
    cairo_set_source_rgba(cr, r, g, b, 0.8);
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2, 0, 6.2832);
    cairo_fill(cr);
  };
}

// Sheets of different sizes (so they finish out of order) and two that cannot be packed.
std::vector<SheetSpec> someSheets() {
  std::vector<SheetSpec> sheets;
  for (int i = 0; i < 12; ++i) {
    SheetSpec sheet{engine::concat("sheet", std::to_string(i)), i % 3 == 0 ? TextureKind::Both : TextureKind::Png, {}};
    // Sheet i holds i + 1 frames that widen with f, so the work grows: sheet 0 has one frame of 10
    // x 12, and the last frame of sheet 11 is 109 x 67.
    for (int f = 0; f <= i; ++f) {
      sheet.frames.emplace_back(engine::concat("f", std::to_string(f), ".png"), 10 + 9 * f, 12 + 5 * i, disc(0.1 * f, 0.5, 0.08 * i));
    }
    sheets.push_back(sheet);
    // These land right after sheet3 and sheet8, in the middle of the table, so the order of the
    // two errors means something.
    if (i == 3 || i == 8) sheets.push_back({engine::concat("huge", std::to_string(i)), TextureKind::Png, {{"wall.png", 5000, 10, disc(1, 1, 1)}}});
  }
  return sheets;
}

TEST(ArtWriting, SheetsOnManyThreadsMatchOneThreadWithErrorsInTableOrder) {
  TempDir one("one"), many("many");
  const std::vector<SheetSpec> sheets = someSheets();
  const std::vector<ImageSpec> images = {{"picture.png", 33, 21, disc(0.9, 0.2, 0.2)}};
  // The two contexts differ only in the output folder and in the thread count, 1 against 8.
  AssetContext serial{{}, one.path(), true, 1, {}}, parallel{{}, many.path(), true, 8, {}};
  // Both runs return false because of the two huge sheets, yet the other sheets and the picture
  // are still written, as the checks below show.
  EXPECT_FALSE(writeArt(serial, sheets, images));
  EXPECT_FALSE(writeArt(parallel, sheets, images));
  const std::vector<std::string> expected = {"sheet huge3: frames do not fit one texture",
                                             "sheet huge8: frames do not fit one texture"};
  EXPECT_EQ(serial.errors, expected);
  EXPECT_EQ(parallel.errors, expected);
  EXPECT_TRUE(fs::exists(many.path() / "sheet11-hd.plist"));
  EXPECT_TRUE(fs::exists(many.path() / "sheet9-hd.pvr.ccz"));
  EXPECT_TRUE(fs::exists(many.path() / "picture-hd.png"));
  EXPECT_EQ(compareResourceFolders(one.path(), many.path()), std::vector<std::string>());
}

TEST(ResourceCompare, SeesPixelsAndBytesNotEncodings) {
  const Image img = gradient(20, 10);
  Image changed = img;
  // Byte 229 is the green of pixel 57. It goes from 57 to 56, which under that pixel's alpha of
  // 132 is written as 29 instead of 30, so the change survives the multiplying.
  changed.rgba[4 * 57 + 1] ^= 1;
  Image taller = gradient(20, 11);

  struct Case {
    const char* what;
    std::function<void(const fs::path&, const fs::path&)> make;  // fills folders a and b
    std::vector<std::string> differences;
  };
  const std::vector<Case> cases = {
      {"the same pixels from another encoder and another compression",
       [&](const fs::path& a, const fs::path& b) {
         ASSERT_TRUE(writePng(a / "x.png", img));
         // stb writes the bytes as given, so the colours are multiplied here to match what
         // writePng() stores.
         const Image held = premultiplied(img);
         ASSERT_NE(stbi_write_png((b / "x.png").c_str(), img.width, img.height, 4, held.rgba.data(), img.width * 4), 0);
         // zlib level 0 inside the CCZ: other bytes, the same pixels.
         std::vector<uint8_t> pvr = encodePvr(img);
         std::vector<uint8_t> stored = encodeCcz(pvr);
         // The first 16 bytes, the CCZ header, are reused, since the data unpacks to the same
         // content.
         std::vector<uint8_t> zero(stored.begin(), stored.begin() + 16);
         // The buffer must hold the worst case. compress2() then sets length to the size it really
         // used, and the second resize cuts the rest off.
         uLongf length = compressBound(static_cast<uLong>(pvr.size()));
         zero.resize(16 + length);
         ASSERT_EQ(compress2(zero.data() + 16, &length, pvr.data(), static_cast<uLong>(pvr.size()), 0), Z_OK);
         zero.resize(16 + length);
         // Makes sure the files really differ, or the case would prove nothing about comparing
         // pixels.
         ASSERT_NE(zero, stored);
         ASSERT_TRUE(writeBytes(a / "y.pvr.ccz", stored));
         ASSERT_TRUE(writeBytes(b / "y.pvr.ccz", zero));
       },
       {}},
      {"one pixel changed",
       [&](const fs::path& a, const fs::path& b) {
         ASSERT_TRUE(writePng(a / "x.png", img));
         ASSERT_TRUE(writePng(b / "x.png", changed));
       },
       {"x.png: 1 pixels differ"}},
      {"another size",
       [&](const fs::path& a, const fs::path& b) {
         ASSERT_TRUE(writePng(a / "x.png", img));
         ASSERT_TRUE(writePng(b / "x.png", taller));
       },
       {"x.png: 20x10 against 20x11"}},
      {"a broken picture, a changed list, a file on one side",
       [&](const fs::path& a, const fs::path& b) {
         ASSERT_TRUE(writePng(a / "x.png", img));
         // Three bytes that are no PNG, so only the copy in b fails to decode.
         ASSERT_TRUE(writeBytes(b / "x.png", {1, 2, 3}));
         ASSERT_TRUE(writeBytes(a / "x.plist", {'a'}));
         ASSERT_TRUE(writeBytes(b / "x.plist", {'b'}));
         ASSERT_TRUE(writeBytes(b / "new.wav", {0}));
       },
       {"new.wav: only in B", "x.plist: bytes differ", "x.png: cannot decode it in B"}},
  };
  for (const Case& c : cases) {
    TempDir a("a"), b("b");
    // A failed ASSERT inside make() leaves only that function, so the comparison below still runs.
    c.make(a.path(), b.path());
    std::vector<std::string> got = compareResourceFolders(a.path(), b.path());
    for (std::string& line : got) {
      for (const auto& [folder, name] : {std::pair{a.path().string(), "A"}, std::pair{b.path().string(), "B"}}) {
        // The temporary paths are not known beforehand, so they are replaced by A and B to match
        // the expected texts.
        if (const size_t at = line.find(folder); at != std::string::npos) line.replace(at, folder.size(), name);
      }
    }
    // The expected lists are written in sorted order, so the result does not depend on the order
    // of the folder walk.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.differences) << c.what;
  }
}

}  // namespace
}  // namespace bsk::assets
