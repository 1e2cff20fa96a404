#pragma once
// The offer-wall client: one connect at launch. Main thread; nothing is answered back.

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class OfferWall : public Ref {
 public:
  // `secretKey` is a secret and never logged.
  virtual void connect(std::string_view appId, std::string_view secretKey) = 0;
};

}  // namespace engine
