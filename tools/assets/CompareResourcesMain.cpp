// bsk_compare_resources: compares two resource folders (or folders of screenshots) by what
// the game reads from them: pictures by their decoded pixels, other files by their bytes.
//   bsk_compare_resources DIR_A DIR_B
// Prints one line per difference; exit status 0 when there is none, 1 when there are, 2 on
// bad arguments.
#include <cstdio>
#include <filesystem>

#include "tools/assets/ResourceCompare.h"

int main(int argc, char** argv) {
  if (argc != 3 || !std::filesystem::is_directory(argv[1]) || !std::filesystem::is_directory(argv[2])) {
    std::fprintf(stderr, "usage: bsk_compare_resources DIR_A DIR_B\n");
    return 2;
  }
  const auto differences = bsk::assets::compareResourceFolders(argv[1], argv[2]);
  for (const std::string& d : differences) std::printf("%s\n", d.c_str());
  return differences.empty() ? 0 : 1;
}
