#pragma once
// Nodes that show text (labels, text buttons) implement this so that the scene dump can
// report what they show.

#include <string>

namespace engine {

class DumpTextProvider {
 public:
  virtual ~DumpTextProvider() = default;
  virtual std::string dumpText() const = 0;
};

}  // namespace engine
