#pragma once
// The frame list of a sprite sheet, in the common property-list layout (format 2):
// "frames" -> name -> {"frame", "offset", "rotated", "sourceColorRect", "sourceSize"} and
// "metadata" -> {"format", "size", "textureFileName"}. Sizes and rectangles are pixels of
// the texture it names.

#include <filesystem>
#include <string>

#include "engine/plist/Value.h"
#include "tools/assets/SpriteSheet.h"

namespace bsk::assets {

engine::plist::Value sheetPlist(const PackedSheet& sheet, const std::string& textureFileName);
bool writeSheetPlist(const std::filesystem::path& path, const PackedSheet& sheet,
                     const std::string& textureFileName);

}  // namespace bsk::assets
