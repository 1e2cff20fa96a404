#pragma once
// Facts about this build and this installation.
//
// version() is the build's version string (the project version), what the game stores as
// the version its rate counter was last reset for and shows in the credits.
//
// deviceIdentifier() is a random identifier made on first use and kept in the file
// "DeviceIdentifier" in the data folder, so it stays the same for this installation and
// says nothing about the hardware. It is personal data: do not log it.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AppInfo {
 public:
  static constexpr std::string_view kDeviceIdentifierFile = "DeviceIdentifier";

  static std::string_view version();

  // A UUID-like text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hex). A missing or
  // malformed file is replaced by a new identifier; when it cannot be written the new one
  // is still answered (and another made next time).
  static std::string deviceIdentifier(const std::filesystem::path& dataFolder);
  // The same for the game's data folder (Folders::shared()).
  static std::string deviceIdentifier();

  static bool isWellFormedIdentifier(std::string_view text);
  // A new random (version 4) identifier.
  static std::string newIdentifier();
};

}  // namespace engine
