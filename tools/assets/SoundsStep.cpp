#include "tools/assets/AssetContext.h"

namespace bsk::assets {

// Nothing to build yet.
bool buildSounds(AssetContext& /*ctx*/) { return true; }

}  // namespace bsk::assets
