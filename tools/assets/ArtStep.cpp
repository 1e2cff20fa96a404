// Sprite sheets and single pictures. Each sheet is one source file under tools/assets/art/
// (its size table and drawing) and one entry in the table below.
#include <vector>

#include "tools/assets/AssetContext.h"
#include "tools/assets/SpriteSheet.h"

namespace bsk::assets {

// Defined in tools/assets/art/*.cpp.
SheetSpec universalButtonBigSheet();
SheetSpec universalButtonLongSheet();
SheetSpec starCountHolderSheet();
SheetSpec starGlowSheet();
SheetSpec starGlow2Sheet();
SheetSpec loadingFrogSheet();
SheetSpec timeSheet();
SheetSpec menuSheet();
SheetSpec expBarSheet();
SheetSpec rateButtonsSheet();
SheetSpec rateItSheet();
SheetSpec gameTipsBackgroundSheet();
std::vector<ImageSpec> sharedImages();

using SheetMaker = SheetSpec (*)();
constexpr SheetMaker kSheets[] = {
    universalButtonBigSheet, universalButtonLongSheet, starCountHolderSheet, starGlowSheet,
    starGlow2Sheet,          loadingFrogSheet,         timeSheet,            menuSheet,
    expBarSheet,             rateButtonsSheet,         rateItSheet,          gameTipsBackgroundSheet,
};

using ImageListMaker = std::vector<ImageSpec> (*)();
constexpr ImageListMaker kImageLists[] = {sharedImages};

std::vector<SheetSpec> allSheets() {
  std::vector<SheetSpec> out;
  for (SheetMaker make : kSheets) out.push_back(make());
  return out;
}

std::vector<ImageSpec> allImages() {
  std::vector<ImageSpec> out;
  for (ImageListMaker make : kImageLists)
    for (ImageSpec& i : make()) out.push_back(std::move(i));
  return out;
}

bool buildArt(AssetContext& ctx) {
  bool ok = true;
  for (const SheetSpec& sheet : allSheets()) ok = writeSheet(ctx, sheet) && ok;
  for (const ImageSpec& image : allImages()) ok = writeImage(ctx, image) && ok;
  return ok;
}

}  // namespace bsk::assets
