/*
 * Turns a packed sheet into a property-list tree and writes that tree to a file. Sizes, rectangles
 * and offsets become text in braces. Offsets travel as whole numbers of half pixels until they are
 * printed, so no floating-point rounding enters them.
 */
#include "tools/assets/SheetPlist.h"

#include <cstdlib>

#include "engine/plist/PropertyList.h"

namespace bsk::assets {

namespace {

// Appended piece by piece: `"{" + std::to_string(...)` draws a false -Wrestrict from GCC 12
// at -O3.
std::string sizeText(int w, int h) {
  std::string text = "{";
  text += std::to_string(w);
  text += ',';
  text += std::to_string(h);
  text += '}';
  return text;
}
// Position first, then size: (1, 2, 3, 4) gives "{{1,2},{3,4}}".
std::string rectText(int x, int y, int w, int h) {
  std::string text = "{{";
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += "},";
  text += sizeText(w, h);
  text += '}';
  return text;
}
// A length in half pixels as frame lists write it: "3", "-2.5".
std::string halves(int twice) {
  // The sign is written apart from the digits because -1 / 2 is 0 in integers and would lose its
  // minus: -1 must give "-0.5".
  const int n = std::abs(twice);
  std::string text = twice < 0 ? "-" : "";
  text += std::to_string(n / 2);
  if (n % 2 != 0) text += ".5";
  return text;
}
std::string halfText(int twiceX, int twiceY) {
  std::string text = "{";
  text += halves(twiceX);
  text += ',';
  text += halves(twiceY);
  text += '}';
  return text;
}

}  // namespace

engine::plist::Value sheetPlist(const PackedSheet& sheet, const std::string& textureFileName) {
  using engine::plist::Dictionary;
  Dictionary frames;
  for (const PackedFrame& f : sheet.frames) {
    // The packed part's centre from the whole picture's centre, y up.
    const int twiceX = 2 * f.sourceX + f.width - f.sourceWidth;
    // The subtraction is the other way round than for x because picture rows count downwards. A
    // 4x3 part at (1, 2) of a 10x10 picture gives twiceX = 2 + 4 - 10 = -4 and twiceY = 10 - (4 +
    // 3) = 3, written "{-2,1.5}".
    const int twiceY = f.sourceHeight - (2 * f.sourceY + f.height);
    // frame is the place in the texture, sourceColorRect the same-sized area in the untrimmed
    // picture.
    frames.set(f.name, Dictionary{
                           {"frame", rectText(f.x, f.y, f.width, f.height)},
                           {"offset", halfText(twiceX, twiceY)},
                           {"rotated", false},
                           {"sourceColorRect", rectText(f.sourceX, f.sourceY, f.width, f.height)},
                           {"sourceSize", sizeText(f.sourceWidth, f.sourceHeight)},
                       });
  }
  Dictionary metadata{
      {"format", 2},
      {"size", sizeText(sheet.texture.width, sheet.texture.height)},
      {"textureFileName", textureFileName},
  };
  return Dictionary{{"frames", std::move(frames)}, {"metadata", std::move(metadata)}};
}

bool writeSheetPlist(const std::filesystem::path& path, const PackedSheet& sheet,
                     const std::string& textureFileName) {
  return engine::plist::writeFile(path, sheetPlist(sheet, textureFileName));
}

}  // namespace bsk::assets
