// ".pvr.ccz" textures (and the ".pvr" inside).
#include "FuzzInput.h"
#include "engine/render/PvrImage.h"

// The same bytes go to both decoders, so the inner format is reached without a valid compressed
// wrapper.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (std::optional<engine::Image> image = engine::decodePvrCcz(bytes)) image->premultiplyAlpha();
  engine::decodePvr(bytes);
  return 0;
}
