// Bitmap fonts rendered from Comfortaa, and the TrueType fonts copied into the resource
// folder: WenQuanYi Micro Hei for the character languages (Japanese, Traditional Chinese)
// and Comfortaa for plain number labels.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tools/assets/AssetContext.h"
#include "tools/assets/BitmapFont.h"
#include "tools/assets/Freshness.h"

namespace bsk::assets {

namespace {

namespace fs = std::filesystem;

const fs::path kComfortaaBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
const fs::path kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Em sizes and outline widths in points at content scale 1 ("-hd" doubles them).
const BitmapFontSpec kBitmapFonts[] = {
    {"dragu", kComfortaaBold, 24, 2, false},           // every localized label, the clock
    {"dragu_ranks", kComfortaaBold, 18, 1.5, false},   // rank names and pop-up lines
    {"dragu_score_120", kComfortaaBold, 44, 3, true},  // score count-up and countdowns: the
                                                       // results' count-up stands 0.13 of the
                                                       // height under its caption
};

struct Variant {
  const char* suffix;
  double scale;
};
constexpr Variant kVariants[] = {{"", 1.0}, {"-hd", 2.0}};

struct FontCopy {
  fs::path source;
  const char* fileName;  // name in the resource folder
};
const FontCopy kTrueTypeFonts[] = {
    {kMicroHei, "wqy-microhei.ttc"},
    {kComfortaaBold, "Comfortaa-Bold.ttf"},
};

std::string codepointList(const std::vector<uint32_t>& cps) {
  std::string s;
  for (uint32_t c : cps) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " U+%04X", c);
    s += buf;
  }
  return s;
}

bool writeBitmapFont(AssetContext& ctx, const BitmapFontSpec& spec) {
  std::vector<fs::path> outputs;
  for (const Variant& v : kVariants) {
    outputs.push_back(ctx.outDir / (spec.name + v.suffix + ".fnt"));
    outputs.push_back(ctx.outDir / (spec.name + v.suffix + ".png"));
  }
  if (!ctx.force && isCurrent(outputs, {spec.face})) return true;
  const std::vector<uint32_t> charset = spec.asciiOnly ? asciiCharset() : bitmapFontCharset();
  for (const Variant& v : kVariants) {
    const BitmapFont font = renderBitmapFont(spec, v.scale, charset);
    const std::string base = spec.name + v.suffix;
    if (font.glyphs.empty()) {
      ctx.fail("font " + base + ": cannot render " + spec.face.string());
      return false;
    }
    if (!font.missing.empty()) {
      ctx.fail("font " + base + ": the face lacks" + codepointList(font.missing));
      return false;
    }
    std::ofstream fnt(ctx.outDir / (base + ".fnt"), std::ios::trunc);
    fnt << bmfontText(font, base + ".png");
    if (!fnt || !writePng(ctx.outDir / (base + ".png"), font.page)) {
      ctx.fail("font " + base + ": could not write it");
      return false;
    }
  }
  return true;
}

bool copyFont(AssetContext& ctx, const FontCopy& copy) {
  const fs::path out = ctx.outDir / copy.fileName;
  if (!ctx.force && isCurrent({out}, {copy.source})) return true;
  std::error_code ec;
  fs::copy_file(copy.source, out, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    ctx.fail(std::string("font ") + copy.fileName + ": cannot copy " + copy.source.string());
    return false;
  }
  // The copy keeps the package's old time; mark it as made now so it counts as current.
  fs::last_write_time(out, fs::file_time_type::clock::now(), ec);
  return true;
}

}  // namespace

bool buildFonts(AssetContext& ctx) {
  bool ok = true;
  for (const BitmapFontSpec& spec : kBitmapFonts) ok = writeBitmapFont(ctx, spec) && ok;
  for (const FontCopy& copy : kTrueTypeFonts) ok = copyFont(ctx, copy) && ok;
  return ok;
}

}  // namespace bsk::assets
