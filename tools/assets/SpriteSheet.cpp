#include "tools/assets/SpriteSheet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>

#include "tools/assets/AssetContext.h"
#include "tools/assets/Freshness.h"
#include "tools/assets/Parallel.h"
#include "tools/assets/SheetPlist.h"

namespace bsk::assets {

namespace {

constexpr int kGap = 2;  // pixels between packed frames, so filtering never bleeds
constexpr int kMinSide = 32;
constexpr int kMaxSide = 4096;

struct ScaleVariant {
  const char* suffix;
  double scale;
};
constexpr ScaleVariant kVariants[] = {{"", 1.0}, {"-hd", 2.0}};

bool tryPack(std::vector<stbrp_rect>& rects, int w, int h) {
  std::vector<stbrp_node> nodes(static_cast<size_t>(w));
  stbrp_context ctx;
  stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
  return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

std::string withSuffix(const std::string& base, const std::string& suffix, const char* ext) {
  return base + suffix + ext;
}

DrawFn frameDrawing(const DrawFn& draw, const std::string& svg, const std::filesystem::path& sourceDir) {
  return svg.empty() ? draw : svgDrawing(sourceDir / svg);
}

// The SVG sources a sheet or picture is drawn from, for the freshness test.
template <typename Spec>
void addSvgSources(const Spec& spec, const std::filesystem::path& sourceDir,
                   std::vector<std::filesystem::path>& out) {
  if (!spec.svg.empty()) out.push_back(sourceDir / spec.svg);
}

// Points squared a sheet or picture covers: roughly what its job costs.
double drawingArea(const SheetSpec& sheet) {
  double area = 0;
  for (const FrameSpec& f : sheet.frames) area += f.width * f.height;
  return area;
}
double drawingArea(const ImageSpec& image) { return image.width * image.height; }

bool sourcesExist(AssetContext& ctx, const std::string& what, const std::vector<std::filesystem::path>& sources) {
  for (const auto& s : sources) {
    if (!std::filesystem::exists(s)) {
      ctx.fail(what + ": missing source " + s.string());
      return false;
    }
  }
  return true;
}

}  // namespace

DrawFn svgDrawing(const std::filesystem::path& file) {
  return [file](cairo_t* cr, double w, double h) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (handle == nullptr) {
      if (error) g_error_free(error);
      return;
    }
    const RsvgRectangle viewport{0, 0, w, h};
    rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    g_object_unref(handle);
  };
}

int pixelsFor(double points, double scale) {
  return std::max(1, static_cast<int>(std::ceil(points * scale - 1e-6)));
}

Image renderPicture(const DrawFn& draw, double width, double height, double scale) {
  const int pw = pixelsFor(width, scale);
  const int ph = pixelsFor(height, scale);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  if (draw) draw(cr, width, height);
  cairo_destroy(cr);
  Image img = Image::fromCairo(surface);
  cairo_surface_destroy(surface);
  return img;
}

PackedSheet packSheet(const SheetSpec& sheet, double scale, const std::filesystem::path& sourceDir) {
  std::vector<Image> pictures;
  std::vector<stbrp_rect> rects;
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const FrameSpec& f = sheet.frames[i];
    pictures.push_back(renderPicture(frameDrawing(f.draw, f.svg, sourceDir), f.width, f.height, scale));
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    r.w = pictures.back().width + kGap;
    r.h = pictures.back().height + kGap;
    rects.push_back(r);
  }
  // Smallest area first; among equal areas the squarer one.
  std::vector<std::pair<int, int>> sides;
  for (int w = kMinSide; w <= kMaxSide; w *= 2)
    for (int h = kMinSide; h <= kMaxSide; h *= 2) sides.emplace_back(w, h);
  std::sort(sides.begin(), sides.end(), [](auto a, auto b) {
    const long long aa = 1LL * a.first * a.second, bb = 1LL * b.first * b.second;
    if (aa != bb) return aa < bb;
    return std::abs(a.first - a.second) < std::abs(b.first - b.second);
  });
  for (auto [w, h] : sides) {
    std::vector<stbrp_rect> attempt = rects;
    if (!tryPack(attempt, w, h)) continue;
    PackedSheet out;
    out.texture = Image(w, h);
    out.frames.resize(attempt.size());
    for (const stbrp_rect& r : attempt) {
      const Image& pic = pictures[static_cast<size_t>(r.id)];
      out.texture.blit(pic, r.x, r.y);
      out.frames[static_cast<size_t>(r.id)] = {sheet.frames[static_cast<size_t>(r.id)].name, r.x,
                                               r.y, pic.width, pic.height};
    }
    return out;
  }
  return {};
}

std::string textureFileName(const SheetSpec& sheet, const std::string& suffix) {
  return withSuffix(sheet.name, suffix, sheet.texture == TextureKind::PvrCcz ? ".pvr.ccz" : ".png");
}

std::vector<std::string> sheetOutputs(const SheetSpec& sheet) {
  std::vector<std::string> out;
  for (const ScaleVariant& v : kVariants) {
    out.push_back(withSuffix(sheet.name, v.suffix, ".plist"));
    if (sheet.texture != TextureKind::PvrCcz) out.push_back(withSuffix(sheet.name, v.suffix, ".png"));
    if (sheet.texture != TextureKind::Png) out.push_back(withSuffix(sheet.name, v.suffix, ".pvr.ccz"));
  }
  return out;
}

bool writeSheet(AssetContext& ctx, const SheetSpec& sheet) {
  std::vector<std::filesystem::path> outputs;
  for (const std::string& n : sheetOutputs(sheet)) outputs.push_back(ctx.outDir / n);
  std::vector<std::filesystem::path> sources;
  for (const FrameSpec& f : sheet.frames) addSvgSources(f, ctx.sourceDir, sources);
  if (!sourcesExist(ctx, "sheet " + sheet.name, sources)) return false;
  if (!ctx.force && isCurrent(outputs, sources)) return true;

  for (const ScaleVariant& v : kVariants) {
    const PackedSheet packed = packSheet(sheet, v.scale, ctx.sourceDir);
    if (packed.frames.empty()) {
      ctx.fail("sheet " + sheet.name + v.suffix + ": frames do not fit one texture");
      return false;
    }
    bool ok = true;
    if (sheet.texture != TextureKind::PvrCcz)
      ok = ok && writePng(ctx.outDir / withSuffix(sheet.name, v.suffix, ".png"), packed.texture);
    if (sheet.texture != TextureKind::Png)
      ok = ok && writePvrCcz(ctx.outDir / withSuffix(sheet.name, v.suffix, ".pvr.ccz"), packed.texture);
    ok = ok && writeSheetPlist(ctx.outDir / withSuffix(sheet.name, v.suffix, ".plist"), packed,
                               textureFileName(sheet, v.suffix));
    if (!ok) {
      ctx.fail("sheet " + sheet.name + v.suffix + ": could not write its files");
      return false;
    }
  }
  return true;
}

bool writeImage(AssetContext& ctx, const ImageSpec& image) {
  const std::filesystem::path name = image.fileName;
  const std::string stem = name.stem().string();
  const std::string ext = name.extension().string();
  std::vector<std::filesystem::path> sources;
  addSvgSources(image, ctx.sourceDir, sources);
  if (!sourcesExist(ctx, "image " + image.fileName, sources)) return false;
  const DrawFn draw = frameDrawing(image.draw, image.svg, ctx.sourceDir);
  for (const ScaleVariant& v : kVariants) {
    const std::filesystem::path out = ctx.outDir / (stem + v.suffix + ext);
    if (!ctx.force && isCurrent({out}, sources)) continue;
    if (!writePng(out, renderPicture(draw, image.width, image.height, v.scale))) {
      ctx.fail("image " + out.filename().string() + ": could not write it");
      return false;
    }
  }
  return true;
}

bool writeArt(AssetContext& ctx, const std::vector<SheetSpec>& sheets, const std::vector<ImageSpec>& images) {
  const size_t count = sheets.size() + images.size();
  std::vector<double> area(count);
  for (size_t i = 0; i < count; ++i) {
    area[i] = i < sheets.size() ? drawingArea(sheets[i]) : drawingArea(images[i - sheets.size()]);
  }
  // The largest first, so that no big sheet starts last and runs on alone.
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&area](size_t a, size_t b) { return area[a] > area[b]; });

  std::vector<AssetContext> done(count, ctx.branch());
  std::vector<char> ok(count, 0);
  runInParallel(order, ctx.jobs, [&](size_t i) {
    ok[i] = i < sheets.size() ? writeSheet(done[i], sheets[i]) : writeImage(done[i], images[i - sheets.size()]);
  });
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    ctx.merge(std::move(done[i]));
    all = all && ok[i];
  }
  return all;
}

}  // namespace bsk::assets
