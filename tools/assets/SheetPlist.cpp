#include "tools/assets/SheetPlist.h"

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

}  // namespace

engine::plist::Value sheetPlist(const PackedSheet& sheet, const std::string& textureFileName) {
  using engine::plist::Dictionary;
  Dictionary frames;
  for (const PackedFrame& f : sheet.frames) {
    frames.set(f.name, Dictionary{
                           {"frame", rectText(f.x, f.y, f.width, f.height)},
                           {"offset", "{0,0}"},
                           {"rotated", false},
                           {"sourceColorRect", rectText(0, 0, f.width, f.height)},
                           {"sourceSize", sizeText(f.width, f.height)},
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
