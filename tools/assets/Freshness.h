#pragma once
// Deciding whether an output of the pipeline is current, so that a normal rebuild is quick.
// An output is current when it exists and is newer than every source it was made from and
// than the pipeline program itself (the drawing code of the procedural art lives in it).

#include <filesystem>
#include <vector>

namespace bsk::assets {

// Every output exists and none is older than a source or the running program.
// A missing source counts as changed (the step then reports what is missing).
bool isCurrent(const std::vector<std::filesystem::path>& outputs,
               const std::vector<std::filesystem::path>& sources);

// The modification time of the running program, or the minimum time when unknown.
std::filesystem::file_time_type programTime();

}  // namespace bsk::assets
