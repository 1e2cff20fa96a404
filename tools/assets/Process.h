#pragma once
// Running the command-line tools of the pipeline (ffmpeg) without a shell: the program and
// its arguments go straight to posix_spawnp, so no file name can change what runs.

#include <string>
#include <vector>

namespace bsk::assets {

// Runs argv[0] (looked up on PATH) with the given arguments, its output discarded; answers
// its exit status, or -1 when it could not be started.
int runProgram(const std::vector<std::string>& argv);

}  // namespace bsk::assets
