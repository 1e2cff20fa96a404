#pragma once
// The build folder these tests were built in, and the resource folder the asset pipeline made
// there. The pipeline runs before any test binary is linked, so the resources are always
// there: a test that needs them fails, never skips, when they are not.

#include <filesystem>

namespace bsk::test {

inline std::filesystem::path buildFolder() { return BSK_BUILD_DIR; }
inline std::filesystem::path builtResources() { return buildFolder() / "resources"; }

}  // namespace bsk::test
