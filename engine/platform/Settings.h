#pragma once
// The game's settings: service identifiers, keys, hosts and addresses.
//
// Read at launch from "Settings.plist" (a dictionary) in the resource folder; a file of the
// same name in the data folder overrides it key by key, and an environment variable
// BSK_SETTING_<KEY> overrides both for a key either file has (<KEY> is the key in upper
// case with "_" between its words: "AdNetworkHost" -> BSK_SETTING_AD_NETWORK_HOST).
//
// Values that look like secrets (the key names a secret, key, token, password or signature)
// are never to be logged: describe() masks them. Read-only after launch; any thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Folders.h"
#include "engine/plist/Value.h"

namespace engine {

class Settings {
 public:
  static constexpr std::string_view kFileName = "Settings.plist";
  static constexpr std::string_view kEnvironmentPrefix = "BSK_SETTING_";

  Settings() = default;
  explicit Settings(plist::Dictionary values) : values_(std::move(values)) {}

  // Missing or malformed files count as empty.
  static Settings load(const Folders& folders, const Folders::Environment& environment = {});

  // The settings the game uses; set once at launch, before other threads start.
  static const Settings& shared();
  static void setShared(Settings settings);

  const plist::Value& value(std::string_view key) const { return values_.get(key); }
  bool contains(std::string_view key) const { return values_.contains(key); }
  // Typed reads; a string is parsed for the numeric and boolean reads ("42", "2.5",
  // "true"/"yes"/"1"), anything else that does not fit answers the fallback.
  std::string string(std::string_view key, std::string_view fallback = "") const;
  int64_t integer(std::string_view key, int64_t fallback = 0) const;
  double real(std::string_view key, double fallback = 0) const;
  bool boolean(std::string_view key, bool fallback = false) const;

  const plist::Dictionary& all() const { return values_; }

  // "Key = value" lines for logs, secrets shown as "********".
  std::string describe() const;

  static bool isSecretKey(std::string_view key);
  // "AdNetworkHost" -> "BSK_SETTING_AD_NETWORK_HOST".
  static std::string environmentName(std::string_view key);

 private:
  plist::Dictionary values_;
};

}  // namespace engine
