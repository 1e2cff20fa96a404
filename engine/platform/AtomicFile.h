#pragma once
// Whole-file replacement that survives a crash or a kill at any moment: the bytes go to a
// temporary file beside the target, are flushed to the disk, and the temporary is renamed
// over the target; then the folder itself is flushed so that the rename is kept. A reader
// therefore always sees either the old file or the new one, never a torn mix.
//
// Any thread; two writers of the same path at once each leave a whole file (the last rename
// wins).

#include <filesystem>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // False when any step fails; the target is then left as it was and the temporary removed.
  static bool write(const std::filesystem::path& path, std::string_view bytes);

  // Removes temporaries that a writer killed half-way left beside `path`. Call it only when
  // no other writer of that path can be running (at start-up).
  static void removeLeftovers(const std::filesystem::path& path);

  // The prefix of the temporaries' names beside `path`: "<name>.tmp-".
  static std::string temporaryPrefix(const std::filesystem::path& path);
};

}  // namespace engine
