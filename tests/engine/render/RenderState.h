#pragma once
// The renderer's process-wide state back as a fresh process has it, for fixtures to call on
// tear-down: empty caches, the default file resolution, PVR images taken as they are, and no
// font folders of the test's own.

#include "engine/render/FileResolver.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderCaches.h"
#include "engine/render/Texture2D.h"

namespace engine::rendertest {

inline void resetRenderState() {
  RenderCaches::removeAll();
  FileResolver::set(nullptr);
  FileResolver::setHdPixelsPerPoint(2);
  Texture2D::setPvrImagesHavePremultipliedAlpha(false);
  FontLibrary::instance().setFontFolders({});
}

}  // namespace engine::rendertest
