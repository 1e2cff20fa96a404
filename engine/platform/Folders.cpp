/*
 * Decides where data, resources and documents live, and turns names from data files into paths.
 * The data folder comes from the environment at construction and may be replaced later; Documents
 * is derived from it on each call, as is the resource folder while none has been set. A resource
 * lookup checks the name, tries the "-hd" name first when the scale asks for it, and confirms that
 * the file found lies under the root. The folders and the scale share one mutex.
 */
#include "engine/platform/Folders.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kAppFolder = "brisklet";
constexpr std::string_view kResourcesFolder = "Resources";
constexpr std::string_view kDocumentsFolder = "Documents";
constexpr std::string_view kHdSuffix = "-hd";
// Extensions of two parts keep together when "-hd" goes in front of them.
constexpr std::array<std::string_view, 2> kDoubleExtensions = {".pvr.ccz", ".pvr.gz"};

std::optional<std::string> processEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

// Compares whole path components, not characters: with root "/a/res", "/a/res/x.png" is inside,
// while "/a/res2/x.png" differs at "res2" and is not. Both paths must be canonical already, since
// links and ".." are not resolved here.
bool isInside(const std::filesystem::path& root, const std::filesystem::path& candidate) {
  return std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end()).first ==
         root.end();
}

}  // namespace

Folders::Folders(const Environment& environment)
    : data_(defaultDataFolder(environment ? environment : Environment(processEnvironment))) {}

Folders& Folders::shared() {
  static Folders folders;
  return folders;
}

std::filesystem::path Folders::defaultDataFolder(const Environment& environment) {
  const Environment env = environment ? environment : Environment(processEnvironment);
  // XDG variables must hold absolute paths; a relative one is ignored.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / kAppFolder;
  }
  if (auto home = env("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
  }
  return std::filesystem::temp_directory_path() / kAppFolder;
}

std::filesystem::path Folders::dataFolder() const {
  std::lock_guard lock(mutex_);
  return data_;
}

void Folders::setDataFolder(std::filesystem::path folder) {
  std::filesystem::path full = absoluteFolder(std::move(folder));
  std::lock_guard lock(mutex_);
  data_ = std::move(full);
}

std::filesystem::path Folders::resourceFolder() const {
  std::lock_guard lock(mutex_);
  // Worked out on each call, so the default resource folder follows a later setDataFolder.
  return resources_.empty() ? data_ / kResourcesFolder : resources_;
}

void Folders::setResourceFolder(std::filesystem::path folder) {
  std::filesystem::path full = absoluteFolder(std::move(folder));
  std::lock_guard lock(mutex_);
  resources_ = std::move(full);
}

// Paths this class hands out are resolved again later (a font's page is looked up beside the
// font's path), so a folder given relative to the working directory is made absolute once,
// here; the working directory of the moment is the one the caller meant.
std::filesystem::path Folders::absoluteFolder(std::filesystem::path folder) {
  // An empty path passes through unchanged: for the resource folder it means "under the data
  // folder", so setting an empty one restores the default.
  if (folder.empty() || folder.is_absolute()) return folder;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(folder, ec);
  return ec ? folder : full.lexically_normal();
}

std::filesystem::path Folders::documentsFolder() const {
  // dataFolder() takes and releases mutex_ itself. The mutex is not recursive, so this must not be
  // called with the lock held.
  std::filesystem::path folder = dataFolder() / kDocumentsFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return {};
  return folder;
}

std::optional<std::filesystem::path> Folders::documentPath(std::string_view name) const {
  if (!isSafeResourceName(name)) return std::nullopt;
  std::filesystem::path folder = documentsFolder();
  if (folder.empty()) return std::nullopt;
  // Only Documents itself is made: for "saves/a.txt" the folder "saves" is not created here.
  return folder / std::filesystem::path(name);
}

float Folders::contentScale() const {
  std::lock_guard lock(mutex_);
  return contentScale_;
}

void Folders::setContentScale(float scale) {
  std::lock_guard lock(mutex_);
  contentScale_ = scale;
}

bool Folders::isSafeResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return false;
  }
  // Compared part by part, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::string Folders::hdVariant(std::string_view name) {
  const size_t slash = name.rfind('/');
  const size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
  size_t extension = std::string_view::npos;
  for (std::string_view doubled : kDoubleExtensions) {
    // Something must stand before the double extension. "ui/a.pvr.ccz" has 12 characters, 9 of
    // them after the slash, which is more than the 8 of ".pvr.ccz"; it is cut at 4 and becomes
    // "ui/a-hd.pvr.ccz".
    if (name.size() - fileStart > doubled.size() && name.ends_with(doubled)) {
      extension = name.size() - doubled.size();
    }
  }
  if (extension == std::string_view::npos) {
    // The last dot may sit in a folder's name: in "v1.2/icon" it is at 2, before fileStart at 5,
    // so the file counts as having no extension and the result is "v1.2/icon-hd".
    const size_t dot = name.rfind('.');
    // A leading dot (".hidden") is part of the name, not an extension.
    if (dot != std::string_view::npos && dot > fileStart) extension = dot;
  }
  if (extension == std::string_view::npos) extension = name.size();
  std::string out(name.substr(0, extension));
  out += kHdSuffix;
  out += name.substr(extension);
  return out;
}

std::optional<std::filesystem::path> Folders::existingInside(const std::filesystem::path& root,
                                                             std::string_view name) const {
  std::error_code ec;
  const std::filesystem::path candidate = root / std::filesystem::path(name);
  if (!std::filesystem::is_regular_file(candidate, ec)) return std::nullopt;
  // A link inside the folder must not lead out of it.
  const std::filesystem::path realRoot = std::filesystem::canonical(root, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path realFile = std::filesystem::canonical(candidate, ec);
  if (ec || !isInside(realRoot, realFile)) return std::nullopt;
  // The answer is the path as built from root and name; the resolved one serves only for the
  // check.
  return candidate;
}

std::optional<std::filesystem::path> Folders::resourcePath(std::string_view name) const {
  if (!isSafeResourceName(name)) return std::nullopt;
  const std::filesystem::path root = resourceFolder();
  if (contentScale() >= 2) {
    if (auto hd = existingInside(root, hdVariant(name))) return hd;
  }
  return existingInside(root, name);
}

}  // namespace engine
