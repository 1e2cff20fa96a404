/*
 * One mutex-guarded pointer holds the current data: the first request fills it from the resource
 * file, beginPropertiesWith swaps in another object and endProperties empties it, so the next
 * request loads the file again. Callers get their own reference, so data they still hold outlives
 * a swap.
 */
#include "game/storage/DefaultProperties.h"

#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "engine/platform/Folders.h"
#include "engine/plist/PropertyList.h"

namespace bsk {

using engine::plist::Value;

namespace {

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

engine::Ptr<DefaultProperties>& sharedInstance() {
  static engine::Ptr<DefaultProperties> instance;
  return instance;
}

}  // namespace

// A value of another kind is replaced by a none value, so lookups start from a dictionary or from
// nothing.
DefaultProperties::DefaultProperties(Value properties)
    : properties_(properties.isDictionary() ? std::move(properties) : Value()) {}

engine::Ptr<DefaultProperties> DefaultProperties::sharedProperties() {
  std::lock_guard guard(sharedMutex());
  auto& instance = sharedInstance();
  // Loading happens under the lock, so two threads asking first cannot both read the file.
  if (!instance) instance = engine::make<DefaultProperties>(loadGameDataFile());
  return instance;
}

engine::Ptr<DefaultProperties> DefaultProperties::beginProperties() { return sharedProperties(); }

engine::Ptr<DefaultProperties> DefaultProperties::beginPropertiesWith(Value properties) {
  auto fresh = engine::make<DefaultProperties>(std::move(properties));
  std::lock_guard guard(sharedMutex());
  sharedInstance() = fresh;
  return fresh;
}

void DefaultProperties::endProperties() {
  // Declared before the guard and so destroyed after it: the old data is released once the mutex
  // is free.
  engine::Ptr<DefaultProperties> gone;
  std::lock_guard guard(sharedMutex());
  gone = std::exchange(sharedInstance(), nullptr);
}

Value DefaultProperties::loadGameDataFile() {
  const bool tablet = engine::Director::instance().device().isTablet();
  const std::string_view name = tablet ? kTabletFileName : kPhoneFileName;
  const auto path = engine::Folders::shared().resourcePath(name);
  if (!path) return Value();
  auto loaded = engine::plist::readFile(*path);
  if (!loaded || !loaded->isDictionary()) return Value();
  return std::move(*loaded);
}

const Value& DefaultProperties::getPropertyWithName(std::string_view name) const {
  return properties_[name];
}

}  // namespace bsk
