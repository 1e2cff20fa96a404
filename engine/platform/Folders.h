#pragma once
// Where the game's files live.
//
//   data folder      $XDG_DATA_HOME/brisklet, else ~/.local/share/brisklet; the launcher may
//                    set another. Holds the user defaults, the device identifier and the
//                    settings overrides.
//   resource folder  read-only art, sound and data: "<data folder>/Resources" unless the
//                    launcher sets one (a build's own output folder, say).
//   Documents        "<data folder>/Documents", writable, made on first use.
//
// Resource names come from data files and are checked before use: an empty name, an
// absolute path, a ".." part, a backslash or a NUL, and anything that resolves (through
// links) outside the resource folder answers "not found". At content scale 2, "name-hd.ext"
// is used where it exists, else "name.ext".
//
// Set the folders at launch, before other threads start; reads are thread-safe.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Folders {
 public:
  // Reads an environment variable; empty optional when unset (tests pass their own).
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  explicit Folders(const Environment& environment = {});

  // The one the game uses.
  static Folders& shared();

  // Both folders are kept absolute: a relative one is taken from the working directory when set.
  std::filesystem::path dataFolder() const;
  void setDataFolder(std::filesystem::path folder);
  std::filesystem::path resourceFolder() const;
  void setResourceFolder(std::filesystem::path folder);
  // The Documents folder, made when missing (empty path when that fails).
  std::filesystem::path documentsFolder() const;

  // 1 or 2; the "-hd" variants are preferred at 2 and above.
  float contentScale() const;
  void setContentScale(float scale);

  // The full path of an existing resource file, "-hd" variant first at content scale 2.
  std::optional<std::filesystem::path> resourcePath(std::string_view name) const;
  bool resourceExists(std::string_view name) const { return resourcePath(name).has_value(); }

  // Where the file `name` goes in Documents (made when missing), whether or not it exists;
  // nullopt for an unsafe name.
  std::optional<std::filesystem::path> documentPath(std::string_view name) const;

  // A name a data file may use for a resource: relative, without "..", "\\" or NUL.
  static bool isSafeResourceName(std::string_view name);
  // "name.ext" -> "name-hd.ext" (also "name.pvr.ccz" -> "name-hd.pvr.ccz", "name" -> "name-hd").
  static std::string hdVariant(std::string_view name);
  // The default data folder for this environment.
  static std::filesystem::path defaultDataFolder(const Environment& environment);

 private:
  static std::filesystem::path absoluteFolder(std::filesystem::path folder);
  std::optional<std::filesystem::path> existingInside(const std::filesystem::path& root,
                                                      std::string_view name) const;

  mutable std::mutex mutex_;
  std::filesystem::path data_;
  std::filesystem::path resources_;  // empty: under the data folder
  float contentScale_ = 1;
};

}  // namespace engine
