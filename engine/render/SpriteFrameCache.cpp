/*
 * Turns parsed sprite sheets into named frames and answers them by name or alias. Loading reads
 * the property list, works out the texture path, and converts each description to pixel values
 * that SpriteFrame::fromPixels turns into points. frames_ holds the frames, aliases_ leads second
 * names to frame names, and sheets_ remembers which names a file brought, so that it loads once
 * and can be dropped as a group. One non-recursive mutex guards the three maps: the public methods
 * take it themselves and must not be called with it held, while insertLocked needs it held.
 */
#include "engine/render/SpriteFrameCache.h"

#include <SDL2/SDL_log.h>

#include <cstdlib>
#include <vector>

#include "engine/plist/PropertyList.h"
#include "engine/render/FileResolver.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The numbers of "{{1,2},{3,4}}" or "{5,6}" in order; missing ones read 0.
std::vector<float> numbersIn(const std::string& text) {
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      const float v = std::strtof(p, &end);
      // A lone sign or dot is no number: strtof consumes nothing, so step over it or the loop
      // would never end.
      if (end == p) {
        ++p;
        continue;
      }
      out.push_back(v);
      // Go on right after the number. In "{5,6}" the brace is skipped, 5 is read, then the comma
      // is skipped and 6 is read.
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

float nth(const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.0f; }

Rect rectFrom(const plist::Value& v) {
  const std::vector<float> n = numbersIn(v.asString());
  return {nth(n, 0), nth(n, 1), nth(n, 2), nth(n, 3)};
}
Vec2 pointFrom(const plist::Value& v) {
  const std::vector<float> n = numbersIn(v.asString());
  return {nth(n, 0), nth(n, 1)};
}
Size sizeFrom(const plist::Value& v) {
  const std::vector<float> n = numbersIn(v.asString());
  return {nth(n, 0), nth(n, 1)};
}
float number(const plist::Value& v) { return static_cast<float>(v.asDouble()); }

struct FrameValues {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size original;
};

// One frame description of a sheet in `format`, pixels.
FrameValues readFrame(const plist::Value& f, int64_t format) {
  FrameValues out;
  switch (format) {
    case 0:
      out.rect = {number(f["x"]), number(f["y"]), number(f["width"]), number(f["height"])};
      out.offset = {number(f["offsetX"]), number(f["offsetY"])};
      // The sign of the original size is dropped, so -64 reads as 64.
      out.original = {std::abs(number(f["originalWidth"])), std::abs(number(f["originalHeight"]))};
      break;
    case 1:
    case 2:
      out.rect = rectFrom(f["frame"]);
      // Format 1 shares this layout but is never turned, even if a "rotated" entry is present.
      out.rotated = format == 2 && f["rotated"].asBool();
      out.offset = pointFrom(f["offset"]);
      out.original = sizeFrom(f["sourceSize"]);
      break;
    case 3: {
      const Size size = sizeFrom(f["spriteSize"]);
      const Rect textureRect = rectFrom(f["textureRect"]);
      // spriteSize gives the size when its width is above 0; otherwise the size inside textureRect
      // is used. The origin comes from textureRect either way.
      out.rect = {textureRect.origin, size.width > 0 ? size : textureRect.size};
      out.rotated = f["textureRotated"].asBool();
      out.offset = pointFrom(f["spriteOffset"]);
      out.original = sizeFrom(f["spriteSourceSize"]);
      break;
    }
    default: break;
  }
  return out;
}

// Keeps the slash, so a file name can be appended directly: "a/b.plist" gives "a/", and a bare
// name gives an empty string.
std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plistName) {
  const size_t dot = plistName.find_last_of('.');
  const size_t slash = plistName.find_last_of('/');
  // A dot before the last slash belongs to a folder: "v1.2/hero" becomes "v1.2/hero.png", not
  // "v1.png".
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExt ? plistName.substr(0, dot) : plistName) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
  return addSpriteFramesWithFile(plistName, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName) {
  {
    // Held for the check only. File and texture loading run unlocked, and
    // addSpriteFramesWithDictionary locks the same mutex, so holding it that far would deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    if (sheets_.contains(plistName)) return true;
  }
  const std::optional<plist::Value> sheet = plist::readFile(FileResolver::resolve(plistName));
  if (!sheet || !sheet->isDictionary()) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "sprite frames: cannot read \"%s\"", plistName.c_str());
    return false;
  }
  std::string texturePath = textureName;
  if (texturePath.empty()) {
    const plist::Value& meta = (*sheet)["metadata"];
    std::string file = meta["textureFileName"].asString();
    if (file.empty()) file = meta["realTextureFileName"].asString();
    // Names in a sheet are relative to the sheet; no escaping upwards or to the root.
    if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos) file.clear();
    texturePath = file.empty() ? withPngExtension(plistName) : directoryOf(plistName) + file;
  }
  Ptr<Texture2D> texture = TextureCache::instance().addImage(texturePath);
  // The sheet is not recorded in sheets_ yet, so a later call tries again.
  if (!texture) return false;

  addSpriteFramesWithDictionary(*sheet, texture);
  std::set<std::string> names;
  for (const auto& [name, value] : (*sheet)["frames"].asDictionary()) names.insert(name);
  std::lock_guard<std::mutex> lock(mutex_);
  sheets_[plistName] = std::move(names);
  return true;
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const plist::Value& sheet, const Ptr<Texture2D>& texture) {
  if (!texture) return;
  const int64_t format = sheet["metadata"]["format"].asInt(0);
  if (format < 0 || format > 3) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "sprite frames: unknown sheet format %lld", static_cast<long long>(format));
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [name, description] : sheet["frames"].asDictionary()) {
    const FrameValues f = readFrame(description, format);
    Ptr<SpriteFrame> frame = SpriteFrame::fromPixels(texture, f.rect, f.rotated, f.offset, f.original);
    frame->setName(name);
    insertLocked(name, frame);
    if (format == 3) {
      for (const plist::Value& alias : description["aliases"].asArray()) {
        // The alias stores the frame's name, not the frame, so it follows a later replacement of
        // that frame.
        if (alias.isString()) aliases_[alias.asString()] = name;
      }
    }
  }
}

void SpriteFrameCache::insertLocked(const std::string& name, Ptr<SpriteFrame> frame) {
  frames_[name] = std::move(frame);
  // A real frame takes the name over from an alias of the same name.
  aliases_.erase(name);
}

void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) {
  if (!frame) return;
  // A frame that already has a name keeps it, even when it is stored here under another one.
  if (frame->name().empty()) frame->setName(name);
  std::lock_guard<std::mutex> lock(mutex_);
  insertLocked(name, std::move(frame));
}

Ptr<SpriteFrame> SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = frames_.find(name);
  if (it != frames_.end()) return it->second;
  auto alias = aliases_.find(name);
  if (alias == aliases_.end()) return nullptr;
  // An alias can outlive its frame, since dropping a sheet leaves aliases_ alone; the lookup then
  // answers null.
  it = frames_.find(alias->second);
  return it == frames_.end() ? nullptr : it->second;
}

// Given an alias, this removes just the alias; the frame stays under its own name.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  frames_.erase(name);
  aliases_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistName) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto sheet = sheets_.find(plistName);
  if (sheet == sheets_.end()) return;
  for (const std::string& name : sheet->second) frames_.erase(name);
  sheets_.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A count of 1 means that frames_ holds the last reference. No lookup can hand out another one
  // meanwhile, because that needs the mutex.
  std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
  // Sheets that lost frames may load again.
  std::erase_if(sheets_, [this](const auto& sheet) {
    for (const std::string& name : sheet.second) {
      if (!frames_.contains(name)) return true;
    }
    return false;
  });
}

void SpriteFrameCache::removeSpriteFrames() {
  // Declared before the lock, so it is destroyed after the unlock: the frames, and textures they
  // held last, are released without the mutex held.
  std::map<std::string, Ptr<SpriteFrame>> old;
  std::lock_guard<std::mutex> lock(mutex_);
  old.swap(frames_);
  aliases_.clear();
  sheets_.clear();
}

size_t SpriteFrameCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_.size();
}

}  // namespace engine
