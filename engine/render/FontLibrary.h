#pragma once
// Which font file a font name means. The game asks for the fonts of the phone it was made
// for ("Marker Felt", "Helvetica-Bold", "Arial" ...); the alias table maps each to free
// fonts we ship or that the system has, best first. A name that is itself a font file
// ("Comfortaa-Bold.ttf") is used as such. Names from data never leave the font folders:
// a name with a path separator or "..", or one that matches nothing, falls back to the
// default face.
//
// Search order for each candidate file: the folders given to the library, then the
// resource lookup (FileResolver), then the system font folders. Thread-safe.

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontAlias {
  std::string_view name;
  std::vector<std::string_view> files;  // best first
};

class FontLibrary {
 public:
  // The shared library; its folders start empty (resources and system fonts only).
  static FontLibrary& instance();

  explicit FontLibrary(std::vector<std::string> fontFolders = {});

  void setFontFolders(std::vector<std::string> folders);
  std::vector<std::string> fontFolders() const;

  // The font file for `name`; the default face when nothing matches; empty only when no
  // font at all can be found.
  std::string pathForName(const std::string& name) const;
  // The face for Japanese and Chinese text (the CJK fallback); empty when none is found.
  std::string cjkFontPath() const;

  static std::span<const FontAlias> aliases();

 private:
  std::string findFile(std::string_view file) const;

  mutable std::mutex mutex_;
  std::vector<std::string> folders_;
};

}  // namespace engine
