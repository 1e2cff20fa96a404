#pragma once
// Sprite sheets and single pictures drawn in code: what a sheet holds (frame names, sizes in
// points at content scale 1, how each is drawn), packing its frames into one texture at a
// content scale, and writing the texture and its frame list into the resource folder.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/assets/Image.h"

typedef struct _cairo cairo_t;

namespace bsk::assets {

struct AssetContext;

// Draws one picture into a context already scaled to points: (0, 0) top-left, (w, h)
// bottom-right.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct FrameSpec {
  FrameSpec(std::string n, double w, double h, DrawFn d)
      : name(std::move(n)), width(w), height(h), draw(std::move(d)) {}
  FrameSpec(std::string n, double w, double h, std::string svgFile)
      : name(std::move(n)), width(w), height(h), svg(std::move(svgFile)) {}

  std::string name;  // the frame name the game asks for, e.g. "top-box.png"
  double width = 0;  // points at content scale 1; hit boxes and layouts come from these
  double height = 0;
  DrawFn draw;       // drawn in code, or
  std::string svg;   // an SVG drawing under assets/ ("art/x.svg"), fitted to the size
};

enum class TextureKind { Png, PvrCcz, Both };

struct SheetSpec {
  std::string name;  // base name: "<name>.plist", "<name>.png" / "<name>.pvr.ccz"
  TextureKind texture = TextureKind::Png;
  std::vector<FrameSpec> frames;
  // Packs each frame without its transparent border (one clear pixel kept around what shows, so
  // that filtering draws the edge as before) and each picture that repeats once, under every
  // frame name that shows it; for long runs of frames such as an animation.
  bool tight = false;
};

// A single picture loaded by file name ("background.png"), with its "-hd" sibling.
struct ImageSpec {
  ImageSpec(std::string n, double w, double h, DrawFn d)
      : fileName(std::move(n)), width(w), height(h), draw(std::move(d)) {}
  ImageSpec(std::string n, double w, double h, std::string svgFile)
      : fileName(std::move(n)), width(w), height(h), svg(std::move(svgFile)) {}

  std::string fileName;
  double width = 0;
  double height = 0;
  DrawFn draw;
  std::string svg;  // as in FrameSpec
};

// Draws the SVG file fitted to the picture's size; draws nothing when it cannot be read.
DrawFn svgDrawing(const std::filesystem::path& file);

struct PackedFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the texture, y down
  // The whole picture the frame stands for and where the packed part lies in it (pixels, y
  // down); the packed part is the whole picture unless the sheet is tight.
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

struct PackedSheet {
  Image texture;
  std::vector<PackedFrame> frames;
};

// Pixels of a picture of `points` at `scale`, at least 1.
int pixelsFor(double points, double scale);
// Renders `draw` into a fresh transparent picture of the given point size at `scale`.
Image renderPicture(const DrawFn& draw, double width, double height, double scale);
// Renders every frame at `scale` and packs them (2-pixel gaps) into the smallest
// power-of-two texture that holds them (a tight sheet packs trimmed, and repeats once); empty
// answer when they do not fit 4096 x 4096.
// SVG frames are read from `sourceDir`.
PackedSheet packSheet(const SheetSpec& sheet, double scale,
                      const std::filesystem::path& sourceDir = {});

// The file names a sheet writes at scale 1 ("") or 2 ("-hd").
std::string textureFileName(const SheetSpec& sheet, const std::string& suffix);
std::vector<std::string> sheetOutputs(const SheetSpec& sheet);

// Writes "<name>.plist" with its textures and the "-hd" set, unless they are current.
bool writeSheet(AssetContext& ctx, const SheetSpec& sheet);
bool writeImage(AssetContext& ctx, const ImageSpec& image);
// Both, for every sheet and picture, on ctx.jobs threads (the largest started first); the
// errors come in the order of the lists.
bool writeArt(AssetContext& ctx, const std::vector<SheetSpec>& sheets, const std::vector<ImageSpec>& images);

// Every sheet and single picture the art step writes (ArtStep.cpp keeps the table).
std::vector<SheetSpec> allSheets();
std::vector<ImageSpec> allImages();

}  // namespace bsk::assets
