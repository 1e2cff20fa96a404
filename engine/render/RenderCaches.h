#pragma once
// The rendering caches as a group: what a memory warning or a change of screen frees.

namespace engine {

class RenderCaches {
 public:
  // Registers purgeUnused() with the Director's purge handlers. Call after each
  // Director::reset (start-up calls it once).
  static void registerWithDirector();
  // Frames no one shows, then the textures no one holds (frames hold their textures, so
  // this order frees both).
  static void purgeUnused();
  // Everything the caches hold; live sprites keep their own textures and frames.
  static void removeAll();
};

}  // namespace engine
