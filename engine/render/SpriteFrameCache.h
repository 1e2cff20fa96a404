#pragma once
// The sprite frames by name, loaded from sprite-sheet property lists. Frame names are
// global: a sheet's frames replace frames of the same name loaded before. A missing sheet
// or frame answers null (or nothing) quietly. Thread-safe (the level-building worker
// loads sheets).
//
// Sheet layout: "frames" (name -> frame description) and "metadata" ("format" 0 to 3,
// "textureFileName"). Values are in the texture's pixels; they become points by the
// texture's scale.
//   format 0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight
//   format 1, 2: frame "{{x,y},{w,h}}", offset "{x,y}", rotated (2 only), sourceSize "{w,h}"
//   format 3: textureRect, spriteOffset, textureRotated, spriteSourceSize, aliases
// Without "textureFileName" the texture is the sheet's name with ".png".

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/plist/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // The sheet `plistName` (resolved through FileResolver) and its texture. Loading a sheet
  // again does nothing. Answers false when the sheet or its texture cannot be read.
  bool addSpriteFramesWithFile(const std::string& plistName);
  // The same with the texture given (its file name in the sheet is ignored).
  bool addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName);
  // Frames of an already parsed sheet dictionary over `texture`.
  void addSpriteFramesWithDictionary(const plist::Value& sheet, const Ptr<Texture2D>& texture);
  void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name);

  Ptr<SpriteFrame> spriteFrameByName(const std::string& name) const;

  void removeSpriteFrameByName(const std::string& name);
  // Drops the frames of one sheet (and lets it load again).
  void removeSpriteFramesFromFile(const std::string& plistName);
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  size_t size() const;

 private:
  SpriteFrameCache() = default;
  void insertLocked(const std::string& name, Ptr<SpriteFrame> frame);

  mutable std::mutex mutex_;
  std::map<std::string, Ptr<SpriteFrame>> frames_;
  std::map<std::string, std::string> aliases_;  // alias -> frame name
  std::map<std::string, std::set<std::string>> sheets_;  // sheet -> frame names
};

}  // namespace engine
