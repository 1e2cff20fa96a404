// PNG pictures as the texture cache loads them.
#include "FuzzInput.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::optional<engine::Image> image = engine::Image::decodeEncoded(std::span<const uint8_t>(data, size))) {
    image->premultiplyAlpha();
    image->flipVertically();
  }
  return 0;
}
