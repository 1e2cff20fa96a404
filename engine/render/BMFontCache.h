#pragma once
// The parsed bitmap fonts, by the file name they were asked for ("dragu.fnt"). The name
// goes through FileResolver, so at content scale 2 the "-hd" file is read when it exists.
// A missing or broken file answers null and is asked for again next time (the resource
// may appear later). Thread-safe: labels are also made on the level-building worker.

#include <map>
#include <mutex>
#include <string>

#include "engine/render/BMFontConfiguration.h"

namespace engine {

class BMFontCache {
 public:
  static BMFontCache& instance();

  Ptr<BMFontConfiguration> configuration(const std::string& fntFile);
  void remove(const std::string& fntFile);
  void removeAll();
  size_t size() const;

 private:
  BMFontCache() = default;
  mutable std::mutex mutex_;
  std::map<std::string, Ptr<BMFontConfiguration>> fonts_;
};

}  // namespace engine
