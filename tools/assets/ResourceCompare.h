#pragma once
// Reading the texture files of a resource folder back into pixels, and comparing two resource
// folders by what the game reads from them: pictures by their decoded pixels (so a change of
// encoder or compression counts as none), every other file by its bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assets/Image.h"

namespace bsk::assets {

// A PNG (any format stb_image reads, as 8-bit RGBA) or a ".pvr.ccz" (the CCZ header, zlib,
// the PVR v2 header and RGBA8888 pixels), pixels as stored; nullopt when unreadable.
std::optional<Image> readTexture(const std::filesystem::path& path);

// One line per difference ("only in …", "… pixels differ …", "… bytes differ"), by file name;
// empty when the folders match.
std::vector<std::string> compareResourceFolders(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace bsk::assets
