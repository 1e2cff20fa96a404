#include "tools/assets/AssetContext.h"

namespace bsk::assets {

// Nothing to build yet.
bool buildMovies(AssetContext& /*ctx*/) { return true; }

}  // namespace bsk::assets
