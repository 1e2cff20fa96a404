#pragma once
// The game data: the read-only property list "DefaultProperties.plist" ("DefaultPropertiesHD.plist"
// on a tablet) from the resource folder, loaded once and never changed afterwards. A missing or
// unreadable file leaves the data empty, so every query on it answers its empty default.
//
// Threads: the data is read on the main thread and by the level-building worker; it is
// immutable once loaded, and the singleton is made and dropped under a lock.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/plist/Value.h"

namespace bsk {

class DefaultProperties : public engine::Ref {
 public:
  static constexpr std::string_view kPhoneFileName = "DefaultProperties.plist";
  static constexpr std::string_view kTabletFileName = "DefaultPropertiesHD.plist";

  explicit DefaultProperties(engine::plist::Value properties);

  // The one instance, loaded on first use for the director's device.
  static engine::Ptr<DefaultProperties> sharedProperties();
  static engine::Ptr<DefaultProperties> beginProperties();
  // The instance over data given in code (tests, tools); replaces any loaded one.
  static engine::Ptr<DefaultProperties> beginPropertiesWith(engine::plist::Value properties);
  static void endProperties();

  // The file for the director's device, or a none value when it is missing or unreadable.
  static engine::plist::Value loadGameDataFile();

  // A top-level key's value, or a none value.
  const engine::plist::Value& getPropertyWithName(std::string_view name) const;
  const engine::plist::Value& properties() const { return properties_; }

 private:
  const engine::plist::Value properties_;
};

}  // namespace bsk
