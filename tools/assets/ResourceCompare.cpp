/*
 * Decodes textures into pixels and lists how two folders differ. The comparison gathers the file
 * names of both sides into sorted sets, reports the names found on one side, then goes through the
 * shared ones. Pictures pass through readTexture, which picks a decoder by file name, and the rest
 * are compared as raw bytes. A picture that can't be decoded becomes a line of the report and does
 * not stop the run.
 */
#include "tools/assets/ResourceCompare.h"

#include <stb/stb_image.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace bsk::assets {

namespace fs = std::filesystem;

namespace {

constexpr size_t kCczHeader = 16;
constexpr size_t kPvrHeader = 52;

std::optional<std::vector<uint8_t>> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }
uint32_t le32(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24); }

std::optional<Image> decodePvrCcz(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kCczHeader || std::memcmp(bytes.data(), "CCZ!", 4) != 0) return std::nullopt;
  if (bytes[4] != 0 || bytes[5] != 0) return std::nullopt;  // zlib only
  const uint32_t length = be32(&bytes[12]);
  // The declared length sizes the buffer below, so it is bounded first: at least a PVR header, at
  // most 1 GiB.
  if (length < kPvrHeader || length > (1u << 30)) return std::nullopt;
  std::vector<uint8_t> pvr(length);
  uLongf got = length;
  // got goes in as the buffer's capacity and comes back as the bytes written, so a stream shorter
  // than its declared length is refused.
  if (uncompress(pvr.data(), &got, bytes.data() + kCczHeader, static_cast<uLong>(bytes.size() - kCczHeader)) != Z_OK ||
      got != length) {
    return std::nullopt;
  }
  const uint8_t* h = pvr.data();
  // Of the word at offset 16 the low byte alone is compared, so the bits above it may vary.
  if (le32(h) != kPvrHeader || le32(h + 44) != 0x21525650 || (le32(h + 16) & 0xff) != 0x12) return std::nullopt;
  // A stored size above the int range turns negative here and fails the check below.
  const auto height = static_cast<int>(le32(h + 4)), width = static_cast<int>(le32(h + 8));
  const size_t dataLength = le32(h + 20);
  // The product is taken in size_t so that it does not overflow int. A 2x2 picture needs a
  // dataLength of 16 and 68 bytes in all.
  if (width <= 0 || height <= 0 || dataLength != static_cast<size_t>(width) * static_cast<size_t>(height) * 4 ||
      pvr.size() != kPvrHeader + dataLength) {
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pvr.begin() + kPvrHeader, pvr.end());
  return image;
}

std::optional<Image> decodePng(const std::vector<uint8_t>& bytes) {
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, which is why the copy below
  // can count on w * h * 4 bytes.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (data == nullptr) return std::nullopt;
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

// The match is case-sensitive: "A.PNG" would be compared by its bytes.
bool isPicture(const std::string& name) { return name.ends_with(".png") || name.ends_with(".pvr.ccz"); }

std::set<std::string> fileNames(const fs::path& folder) {
  std::set<std::string> names;
  // With an error code a folder that can't be opened gives an empty set instead of an exception.
  // Subfolders are not entered.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (e.is_regular_file()) names.insert(e.path().filename().string());
  }
  return names;
}

std::optional<std::string> pictureDifference(const std::string& name, const fs::path& a, const fs::path& b) {
  const std::optional<Image> left = readTexture(a), right = readTexture(b);
  // Names the folder whose copy failed, or the first folder when both did.
  if (!left || !right) return name + ": cannot decode it in " + (left ? b : a).parent_path().string();
  // The pixel loop indexes both pictures by the size of the left one, so unequal sizes must return
  // before it.
  if (left->width != right->width || left->height != right->height) {
    return name + ": " + std::to_string(left->width) + "x" + std::to_string(left->height) + " against " +
           std::to_string(right->width) + "x" + std::to_string(right->height);
  }
  size_t differing = 0;
  // One step is one pixel, counted once however many of its channels differ.
  for (size_t i = 0; i < left->rgba.size(); i += 4) {
    if (std::memcmp(&left->rgba[i], &right->rgba[i], 4) != 0) ++differing;
  }
  if (differing == 0) return std::nullopt;
  return name + ": " + std::to_string(differing) + " pixels differ";
}

}  // namespace

std::optional<Image> readTexture(const fs::path& path) {
  const std::optional<std::vector<uint8_t>> bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  return path.string().ends_with(".pvr.ccz") ? decodePvrCcz(*bytes) : decodePng(*bytes);
}

std::vector<std::string> compareResourceFolders(const fs::path& a, const fs::path& b) {
  const std::set<std::string> left = fileNames(a), right = fileNames(b);
  std::vector<std::string> out;
  for (const std::string& name : left) {
    if (!right.contains(name)) out.push_back(name + ": only in " + a.string());
  }
  for (const std::string& name : right) {
    if (!left.contains(name)) out.push_back(name + ": only in " + b.string());
  }
  for (const std::string& name : left) {
    if (!right.contains(name)) continue;
    if (isPicture(name)) {
      if (auto difference = pictureDifference(name, a / name, b / name)) out.push_back(*difference);
    } else if (readBytes(a / name) != readBytes(b / name)) {
      out.push_back(name + ": bytes differ");
    }
  }
  return out;
}

}  // namespace bsk::assets
