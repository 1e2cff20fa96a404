/*
 * Finds a font file for a name in three stages: the alias list, the name itself as a file, then
 * the default faces. Each stage hands its candidates to findFile, which tries the folders in turn
 * and returns the first existing file or an empty string. An empty result moves the search on to
 * the next candidate. The folder list is the only changing state and is read and replaced under
 * the mutex.
 */
#include "engine/render/FontLibrary.h"

#include <array>
#include <filesystem>

#include "engine/render/FileResolver.h"

namespace engine {

namespace {

constexpr std::string_view kSans = "DejaVuSans.ttf";
constexpr std::string_view kSansBold = "DejaVuSans-Bold.ttf";
constexpr std::string_view kRounded = "Comfortaa-Bold.ttf";
constexpr std::string_view kCjk = "wqy-microhei.ttc";

// The names the game uses and what stands in for them. Every list ends with the shipped
// rounded face and the CJK face, so a build that has only the resource fonts still draws.
const std::vector<FontAlias>& aliasTable() {
  // Built once and never changed, so the span given out by aliases() stays valid and needs no
  // lock.
  static const std::vector<FontAlias> table = {
      {"Marker Felt", {kRounded, kSansBold, kCjk}},
      {"MarkerFelt-Thin", {kRounded, kSansBold, kCjk}},
      {"MarkerFelt-Wide", {kRounded, kSansBold, kCjk}},
      {"Helvetica", {kSans, "Comfortaa-Regular.ttf", kRounded, kCjk}},
      {"Helvetica-Bold", {kSansBold, kRounded, kCjk}},
      {"Arial", {kSans, "Comfortaa-Regular.ttf", kRounded, kCjk}},
      {"Arial-BoldMT", {kSansBold, kRounded, kCjk}},
      {"Arial Rounded MT Bold", {kRounded, kSansBold, kCjk}},
      {"Verdana", {"DejaVuSansCondensed.ttf", kSans, kRounded, kCjk}},
      {"Verdana-Bold", {"DejaVuSansCondensed-Bold.ttf", kSansBold, kRounded, kCjk}},
      {"Georgia", {"DejaVuSerif.ttf", kSans, kRounded, kCjk}},
      {"Courier", {"DejaVuSansMono.ttf", kSans, kRounded, kCjk}},
      {"Courier New", {"DejaVuSansMono.ttf", kSans, kRounded, kCjk}},
  };
  return table;
}

// What a name that matches nothing gets.
constexpr std::array<std::string_view, 4> kDefaultFaces = {kSans, kSansBold, kRounded, kCjk};

constexpr std::array<std::string_view, 3> kSystemFolders = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/comfortaa",
    "/usr/share/fonts/truetype/wqy",
};

bool isFontFileName(std::string_view name) {
  // Only all-lower and all-upper case count: "Foo.Ttf" is not recognised, and pathForName would
  // look for "Foo.Ttf.ttf".
  for (std::string_view ext : {".ttf", ".ttc", ".otf", ".TTF", ".TTC", ".OTF"}) {
    if (name.size() > ext.size() && name.substr(name.size() - ext.size()) == ext) return true;
  }
  return false;
}

// A bare file name: no folders, no way up.
bool isPlainFileName(std::string_view name) {
  // Two dots are refused anywhere in the name, so "a..b.ttf" fails too.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

FontLibrary& FontLibrary::instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary(std::vector<std::string> fontFolders) : folders_(std::move(fontFolders)) {}

void FontLibrary::setFontFolders(std::vector<std::string> folders) {
  std::lock_guard<std::mutex> lock(mutex_);
  folders_ = std::move(folders);
}

std::vector<std::string> FontLibrary::fontFolders() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return folders_;
}

std::span<const FontAlias> FontLibrary::aliases() { return aliasTable(); }

std::string FontLibrary::findFile(std::string_view file) const {
  if (!isPlainFileName(file)) return {};
  // fontFolders() returns a copy, so the mutex is not held during the disk checks and another
  // thread may replace the list meanwhile.
  for (const std::string& folder : fontFolders()) {
    const auto path = std::filesystem::path(folder) / file;
    if (isFile(path)) return path.string();
  }
  const std::string resource = FileResolver::resolve(std::string(file));
  // The lookup may return a path whether or not the file exists, so it is checked here before it
  // counts as found.
  if (isFile(resource)) return resource;
  for (std::string_view folder : kSystemFolders) {
    const auto path = std::filesystem::path(folder) / file;
    if (isFile(path)) return path.string();
  }
  return {};
}

std::string FontLibrary::pathForName(const std::string& name) const {
  for (const FontAlias& alias : aliasTable()) {
    if (alias.name != name) continue;
    // One candidate is tried in all places before the next: for "Arial", DejaVuSans.ttf in a
    // system folder beats Comfortaa-Regular.ttf in a given folder. If none is found, the search
    // goes on below with the name itself.
    for (std::string_view file : alias.files) {
      if (std::string path = findFile(file); !path.empty()) return path;
    }
  }
  if (isPlainFileName(name)) {
    // "Foo" is looked up as "Foo.ttf", while "Foo.otf" is kept as it is.
    const std::string file = isFontFileName(name) ? name : name + ".ttf";
    if (std::string path = findFile(file); !path.empty()) return path;
  }
  // Names with a separator skip the stage above and, matching no alias, end up here.
  for (std::string_view file : kDefaultFaces) {
    if (std::string path = findFile(file); !path.empty()) return path;
  }
  return {};
}

std::string FontLibrary::cjkFontPath() const { return findFile(kCjk); }

}  // namespace engine
