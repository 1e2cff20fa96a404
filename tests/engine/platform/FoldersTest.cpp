/*
 * Checks how folders are chosen and how names inside them turn into paths. The tests hand Folders
 * a map in place of the real environment, or set its folders to places under a scratch folder that
 * is removed with the test. Data, documents and resource folders build on one another, and a
 * resource lookup answers an empty optional when the name is missing or leads outside. At content
 * scale 2 the same lookup prefers a file's -hd sibling.
 */
#include <gtest/gtest.h>

#include <map>

#include "ScratchFolder.h"
#include "engine/platform/Folders.h"

namespace engine {
namespace {

// The map is moved into the returned function, so the function may outlive the caller's variables.
// An unset name gives nullopt while a variable set to "" gives an empty string, and the cases
// below need that difference.
Folders::Environment environmentOf(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(Folders, DefaultDataFolder) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/frog"}}, "/xdg/brisklet"},
      {{{"HOME", "/home/frog"}}, "/home/frog/.local/share/brisklet"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/frog"}}, "/home/frog/.local/share/brisklet"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {{{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/frog"}}, "/home/frog/.local/share/brisklet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Folders::defaultDataFolder(environmentOf(c.environment)), c.expected);
    // The constructor must arrive at the same folder as the static function, with resources in
    // Resources below it while no resource folder has been set.
    Folders folders(environmentOf(c.environment));
    EXPECT_EQ(folders.dataFolder(), c.expected);
    EXPECT_EQ(folders.resourceFolder(), c.expected / "Resources");
  }
}

TEST(Folders, DocumentsIsMadeUnderTheDataFolder) {
  testing::ScratchFolder dir;
  Folders folders;
  folders.setDataFolder(dir / "data");
  // Asking for the folder is what creates it: neither data nor Documents exists before this call.
  EXPECT_EQ(folders.documentsFolder(), dir / "data" / "Documents");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "Documents"));
  EXPECT_EQ(folders.documentPath("admob_app_open"), dir / "data" / "Documents" / "admob_app_open");
  EXPECT_FALSE(folders.documentPath("../UserDefaults.plist"));
  EXPECT_FALSE(folders.documentPath(""));
}

TEST(Folders, HdVariantNames) {
  // The -hd goes before the first dot of the last path part, so sheet.pvr.ccz keeps both endings
  // and the dot in dir.v2 does not count. A leading dot starts no ending, hence .hidden-hd.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"frog.png", "frog-hd.png"},
      {"sheet.pvr.ccz", "sheet-hd.pvr.ccz"},
      {"fonts/dragu.fnt", "fonts/dragu-hd.fnt"},
      {"dir.v2/readme", "dir.v2/readme-hd"},
      {"noext", "noext-hd"},
      {".hidden", ".hidden-hd"},
  };
  for (const auto& [name, hd] : cases) EXPECT_EQ(Folders::hdVariant(name), hd) << name;
}

class ResourceLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("res/frog.png", "sd");
    dir_.write("res/frog-hd.png", "hd");
    dir_.write("res/pond.png", "sd only");
    dir_.write("res/sub/lily.plist", "x");
    dir_.write("secret.txt", "outside");
    // The link lies inside res but its target does not, so a check on the name alone would let it
    // through.
    std::filesystem::create_symlink(dir_ / "secret.txt", dir_ / "res" / "link.txt");
    folders_.setResourceFolder(dir_ / "res");
  }
  testing::ScratchFolder dir_;
  Folders folders_;
};

TEST_F(ResourceLookup, HdVariantIsUsedAtContentScaleTwoWhereItExists) {
  EXPECT_EQ(folders_.resourcePath("frog.png"), dir_ / "res" / "frog.png");
  folders_.setContentScale(2);
  EXPECT_EQ(folders_.resourcePath("frog.png"), dir_ / "res" / "frog-hd.png");
  // pond.png has no -hd sibling, so scale 2 falls back to the plain file.
  EXPECT_EQ(folders_.resourcePath("pond.png"), dir_ / "res" / "pond.png");
  EXPECT_EQ(folders_.resourcePath("sub/lily.plist"), dir_ / "res" / "sub" / "lily.plist");
  EXPECT_FALSE(folders_.resourcePath("missing.png"));
}

TEST_F(ResourceLookup, NamesThatLeaveTheFolderAreNotFound) {
  const std::string_view cases[] = {
      "",
      "../secret.txt",
      "sub/../../secret.txt",
      "sub/..",
      "..",
      "/etc/passwd",
      "sub\\..\\..\\secret.txt",
      "link.txt",  // a link leading out
      "sub",       // a folder is not a resource file
  };
  for (std::string_view name : cases) {
    EXPECT_FALSE(folders_.resourcePath(name)) << name;
    EXPECT_FALSE(folders_.resourceExists(name)) << name;
  }
  // The length 13 is 8 for frog.png, 1 for the zero byte and 4 for ../x. Code that stopped at the
  // zero would find frog.png and wrongly answer true.
  EXPECT_FALSE(folders_.resourceExists(std::string_view("frog.png\0../x", 13)));
  EXPECT_TRUE(folders_.resourceExists("frog.png"));
}

// A path handed out is looked up again later (a font's page beside its font), so a folder given
// relative to the working directory must come back absolute and stay put when it changes.
TEST(Folders, RelativeFoldersAreMadeAbsoluteWhenSet) {
  testing::ScratchFolder dir;
  dir.write("res/fonts/dragu.fnt", "info");
  // The canonical form resolves links in the temporary folder's own path, so the comparisons below
  // do not depend on how that path is spelled.
  const std::filesystem::path root = std::filesystem::canonical(dir.path());
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root);
  Folders folders;
  folders.setResourceFolder("./res");
  // The folder data does not exist here, so data/../data has to be reduced without its being on
  // disk.
  folders.setDataFolder("data/../data");
  // The working directory belongs to the whole process. It is put back before the checks, which
  // also shows that the stored folders no longer depend on it.
  std::filesystem::current_path(before);

  EXPECT_EQ(folders.resourceFolder(), root / "res");
  EXPECT_EQ(folders.dataFolder(), root / "data");
  const std::optional<std::filesystem::path> font = folders.resourcePath("fonts/dragu.fnt");
  ASSERT_TRUE(font);
  EXPECT_EQ(*font, root / "res" / "fonts" / "dragu.fnt");
  // An empty resource folder still means "under the data folder".
  folders.setResourceFolder({});
  EXPECT_EQ(folders.resourceFolder(), root / "data" / "Resources");
}

}  // namespace
}  // namespace engine
