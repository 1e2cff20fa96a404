/*
 * Draws sprite frames and single pictures with cairo at content scales 1 and 2, packs the frames
 * into textures with stb_rect_pack, and writes the textures with their frame lists. writeArt turns
 * each sheet and picture into a job, and a job runs writeSheet or writeImage on its own branch of
 * the context. writeSheet gathers output names and SVG sources, leaves current files alone, and
 * otherwise calls packSheet once per scale. packSheet renders each frame, trims and merges repeats
 * in a tight sheet, searches for a texture size, then copies the pictures in. Failures are
 * reported through the context and a false result.
 */
#include "tools/assets/SpriteSheet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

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
// sheetOutputs, writeSheet and writeImage all loop over this table, so a new scale added here
// reaches the file names and the files alike.
constexpr ScaleVariant kVariants[] = {{"", 1.0}, {"-hd", 2.0}};

// Answers whether every rectangle found a place, and writes the positions into `rects`; callers
// that only ask about a size pass a copy. One node per pixel of width lets stb pack without
// rounding widths up.
bool tryPack(std::vector<stbrp_rect>& rects, int w, int h) {
  std::vector<stbrp_node> nodes(static_cast<size_t>(w));
  stbrp_context ctx;
  stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
  return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

std::string withSuffix(const std::string& base, const std::string& suffix, const char* ext) {
  return base + suffix + ext;
}

// An SVG name wins over `draw`; its path is taken relative to sourceDir.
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

// Stops at the first missing file. The check matters because svgDrawing silently draws nothing for
// a file it cannot read, which would leave a blank picture in the output.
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
  // The path is captured by value, so the function may outlive the caller's argument. The file is
  // read again on every call, once per scale.
  return [file](cairo_t* cr, double w, double h) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (handle == nullptr) {
      if (error) g_error_free(error);
      return;
    }
    // The viewport is in points; the scale already set on the context turns it into pixels, so the
    // same call serves both scales.
    const RsvgRectangle viewport{0, 0, w, h};
    rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    g_object_unref(handle);
  };
}

int pixelsFor(double points, double scale) {
  // The small subtraction keeps rounding noise from adding a pixel: 21.0000001 gives 21, while a
  // true 20.4 still gives 21. A size of 0 gives 1, so there is a pixel to draw on.
  return std::max(1, static_cast<int>(std::ceil(points * scale - 1e-6)));
}

Image renderPicture(const DrawFn& draw, double width, double height, double scale) {
  const int pw = pixelsFor(width, scale);
  const int ph = pixelsFor(height, scale);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  // An empty function leaves the picture transparent instead of throwing.
  if (draw) draw(cr, width, height);
  cairo_destroy(cr);
  Image img = Image::fromCairo(surface);
  cairo_surface_destroy(surface);
  return img;
}

namespace {

// A rendered frame as it is packed: the picture (trimmed in a tight sheet) and where it lies in
// the whole one.
struct FramePicture {
  Image picture;
  int x = 0, y = 0, wholeWidth = 0, wholeHeight = 0;
  bool operator==(const FramePicture& o) const {
    // The offsets count as well as the pixels, since frames that share a picture share its offsets
    // too. The same shape at another place in its frame must stay a separate entry.
    return x == o.x && y == o.y && wholeWidth == o.wholeWidth && wholeHeight == o.wholeHeight &&
           picture.width == o.picture.width && picture.height == o.picture.height && picture.rgba == o.picture.rgba;
  }
};

// The smallest box holding every pixel that is not fully transparent, grown by one pixel on each
// side within the picture; one pixel when nothing shows.
FramePicture trimmed(Image whole) {
  // The bounds start inside out, so the first visible pixel sets all four, and `right` still at -1
  // afterwards means that none was found.
  int left = whole.width, top = whole.height, right = -1, bottom = -1;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x)
      if (whole.rgba[(static_cast<size_t>(y) * whole.width + x) * 4 + 3] != 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // Falling back to the top left pixel keeps the box sizes positive for the growth and the copy
  // below.
  if (right < 0) left = top = right = bottom = 0;
  // Visible columns 5 to 9 of a picture 12 wide become 4 to 10: seven columns at x = 4. A shape
  // touching the border gets no extra pixel on that side.
  left = std::max(0, left - 1), top = std::max(0, top - 1);
  right = std::min(whole.width - 1, right + 1), bottom = std::min(whole.height - 1, bottom + 1);
  FramePicture out{Image(right - left + 1, bottom - top + 1), left, top, whole.width, whole.height};
  const size_t rowBytes = static_cast<size_t>(out.picture.width) * 4;
  for (int y = top; y <= bottom; ++y)
    std::memcpy(&out.picture.rgba[static_cast<size_t>(y - top) * rowBytes],
                &whole.rgba[(static_cast<size_t>(y) * whole.width + left) * 4], rowBytes);
  return out;
}

// The smallest power-of-two texture that holds the rectangles; among equal areas the squarer.
std::optional<std::pair<int, int>> smallestFit(const std::vector<stbrp_rect>& rects) {
  std::vector<std::pair<int, int>> sides;
  for (int w = kMinSide; w <= kMaxSide; w *= 2)
    for (int h = kMinSide; h <= kMaxSide; h *= 2) sides.emplace_back(w, h);
  // 64 x 64 and 32 x 128 cover the same area, so the square is tried first. The first size that
  // packs is the answer, which makes this order decide the result.
  std::sort(sides.begin(), sides.end(), [](auto a, auto b) {
    const long long aa = 1LL * a.first * a.second, bb = 1LL * b.first * b.second;
    if (aa != bb) return aa < bb;
    return std::abs(a.first - a.second) < std::abs(b.first - b.second);
  });
  for (auto [w, h] : sides) {
    std::vector<stbrp_rect> attempt = rects;
    if (tryPack(attempt, w, h)) return std::pair{w, h};
  }
  return std::nullopt;
}

// A power-of-two width and the least height (a multiple of 4) that hold the rectangles, the
// smallest area of those: GL takes any size, and a large sheet is mostly height.
std::optional<std::pair<int, int>> smallestFitAnyHeight(const std::vector<stbrp_rect>& rects) {
  constexpr int kStep = 4;
  long long area = 0;
  for (const stbrp_rect& r : rects) area += 1LL * r.w * r.h;
  std::optional<std::pair<int, int>> best;
  auto fits = [&rects](int w, int h) {
    std::vector<stbrp_rect> attempt = rects;
    return tryPack(attempt, w, h);
  };
  for (int w = kMinSide; w <= kMaxSide; w *= 2) {
    // A width that fails at the full height is dropped here. For the others, `high` begins at a
    // height known to fit.
    if (!fits(w, kMaxSide)) continue;
    // No height below area / w can hold the rectangles, so the search starts there. With an area
    // of 100000 and a width of 256, that is 390, or step 97, a height of 388.
    int low = std::max<long long>(kMinSide, area / w) / kStep, high = kMaxSide / kStep;  // in steps
    while (low < high) {
      const int middle = (low + high) / 2;
      // `high` only moves to heights that packed, so the height taken after the loop is one that
      // was tried and held everything.
      if (fits(w, middle * kStep)) high = middle;
      else low = middle + 1;
    }
    const int h = high * kStep;
    // The strict comparison keeps the narrower texture when two areas are equal.
    if (!best || 1LL * w * h < 1LL * best->first * best->second) best = std::pair{w, h};
  }
  return best;
}

}  // namespace

PackedSheet packSheet(const SheetSpec& sheet, double scale, const std::filesystem::path& sourceDir) {
  // One picture per frame; a tight sheet keeps each distinct one once (`shown` maps frames to them).
  std::vector<FramePicture> pictures;
  // Frames A, B, A in a tight sheet give `shown` 0, 1, 0: two pictures and three frame entries. In
  // other sheets each frame has its own picture.
  std::vector<size_t> shown;
  std::unordered_multimap<size_t, size_t> byContent;
  for (const FrameSpec& f : sheet.frames) {
    Image whole = renderPicture(frameDrawing(f.draw, f.svg, sourceDir), f.width, f.height, scale);
    FramePicture picture = sheet.tight ? trimmed(std::move(whole))
                                       : FramePicture{whole, 0, 0, whole.width, whole.height};
    // An index equal to pictures.size() means a new picture; a match found below replaces it with
    // an earlier index.
    size_t index = pictures.size();
    if (sheet.tight) {
      // The hash covers the pixel bytes alone and only narrows the search; the full comparison
      // below decides, so a collision cannot merge different pictures.
      const size_t hash = std::hash<std::string_view>{}(std::string_view(
          reinterpret_cast<const char*>(picture.picture.rgba.data()), picture.picture.rgba.size()));
      const auto [from, to] = byContent.equal_range(hash);
      for (auto it = from; it != to; ++it)
        if (pictures[it->second] == picture) index = it->second;
      if (index == pictures.size()) byContent.emplace(hash, index);
    }
    if (index == pictures.size()) pictures.push_back(std::move(picture));
    shown.push_back(index);
  }
  std::vector<stbrp_rect> rects;
  for (size_t i = 0; i < pictures.size(); ++i) {
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    // The gap is added on the right and bottom only, and counts at the texture's edge too: a frame
    // 30 pixels wide exactly fills a width of 32, and one of 31 does not.
    r.w = pictures[i].picture.width + kGap;
    r.h = pictures[i].picture.height + kGap;
    rects.push_back(r);
  }
  const std::optional<std::pair<int, int>> fit = sheet.tight ? smallestFitAnyHeight(rects) : smallestFit(rects);
  // The empty sheet is the sign of failure that writeSheet looks for.
  if (!fit) return {};
  {
    const auto [w, h] = *fit;
    std::vector<stbrp_rect> attempt = rects;
    // The search returns only a size, so the packing is repeated with the same rectangles and size
    // to get the positions.
    tryPack(attempt, w, h);
    std::vector<stbrp_rect> at(attempt.size());
    // Positions are looked up by id, so the order in which stb leaves the rectangles does not
    // matter.
    for (const stbrp_rect& r : attempt) at[static_cast<size_t>(r.id)] = r;
    PackedSheet out;
    out.texture = Image(w, h);
    for (size_t i = 0; i < pictures.size(); ++i) out.texture.blit(pictures[i].picture, at[i].x, at[i].y);
    for (size_t f = 0; f < sheet.frames.size(); ++f) {
      const FramePicture& p = pictures[shown[f]];
      const stbrp_rect& r = at[shown[f]];
      out.frames.push_back({sheet.frames[f].name, r.x, r.y, p.picture.width, p.picture.height, p.x, p.y,
                            p.wholeWidth, p.wholeHeight});
    }
    return out;
  }
}

std::string textureFileName(const SheetSpec& sheet, const std::string& suffix) {
  // With TextureKind::Both the answer is the .png name, and that is the texture the frame list
  // names.
  return withSuffix(sheet.name, suffix, sheet.texture == TextureKind::PvrCcz ? ".pvr.ccz" : ".png");
}

// These names must match what writeSheet writes, as its freshness test looks at exactly this list.
// TextureKind::Both gives six names, three per scale.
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
  // One test covers the whole set, so a single stale file redraws both scales.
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
    // The frame list comes last and only after its textures were written, because `ok` skips the
    // remaining writes once one fails.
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
    // The suffix goes before the extension: "background.png" becomes "background-hd.png".
    const std::filesystem::path out = ctx.outDir / (stem + v.suffix + ext);
    // Unlike a sheet, each scale is tested alone, so only the stale one is redrawn.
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
    // Jobs are numbered with the sheets first, then the pictures: with 2 sheets, job 3 is
    // images[1]. The same split is used when the jobs run.
    area[i] = i < sheets.size() ? drawingArea(sheets[i]) : drawingArea(images[i - sheets.size()]);
  }
  // The largest first, so that no big sheet starts last and runs on alone.
  std::vector<size_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&area](size_t a, size_t b) { return area[a] > area[b]; });

  // Each job reports into its own branch, so threads do not share an error list.
  std::vector<AssetContext> done(count, ctx.branch());
  // Chars rather than bools, since vector<bool> packs neighbours into one word and threads writing
  // different entries would race.
  std::vector<char> ok(count, 0);
  runInParallel(order, ctx.jobs, [&](size_t i) {
    ok[i] = i < sheets.size() ? writeSheet(done[i], sheets[i]) : writeImage(done[i], images[i - sheets.size()]);
  });
  bool all = true;
  for (size_t i = 0; i < count; ++i) {
    // Merging by index keeps errors in list order whichever job finished first, and a failed job
    // does not stop the later ones from being merged.
    ctx.merge(std::move(done[i]));
    all = all && ok[i];
  }
  return all;
}

}  // namespace bsk::assets
