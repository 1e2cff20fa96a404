// The launcher's input script.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::InputScriptResult result = engine::parseInputScript(bsk::fuzz::text(data, size));
  if (result.events.has_value() == !result.error.empty()) std::abort();  // events or an error
  return 0;
}
