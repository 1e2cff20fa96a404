#pragma once
// The install-attribution client: one initialisation at launch with the store identifier
// and four integers chosen by device kind. Main thread; nothing is answered back.

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class InstallAttribution : public Ref {
 public:
  virtual void start(int64_t storeId, const std::array<int, 4>& values) = 0;
};

}  // namespace engine
