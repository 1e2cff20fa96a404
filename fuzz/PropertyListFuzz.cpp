// Property lists, XML and binary: what the guard admits must parse within its limits in
// libplist itself, and what parses must write back as XML (the form the game writes) that
// reads again.
#include <plist/plist.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "engine/plist/ParseGuard.h"
#include "engine/plist/PropertyList.h"

namespace {

using engine::plist::ParseGuard;

// Levels and values of libplist's own tree, walked without recursion.
std::pair<int, size_t> measure(plist_t root) {
  int deepest = 0;
  size_t values = 0;
  std::vector<std::pair<plist_t, int>> pending{{root, 0}};
  while (!pending.empty()) {
    auto [node, level] = pending.back();
    pending.pop_back();
    ++values;
    deepest = std::max(deepest, level);
    if (plist_get_node_type(node) == PLIST_ARRAY) {
      for (uint32_t i = 0; i < plist_array_get_size(node); ++i) pending.emplace_back(plist_array_get_item(node, i), level + 1);
    } else if (plist_get_node_type(node) == PLIST_DICT) {
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      for (;;) {
        plist_t item = nullptr;
        plist_dict_next_item(node, it, nullptr, &item);
        if (!item) break;
        pending.emplace_back(item, level + 1);
      }
      std::free(it);
    }
  }
  return {deepest, values};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = bsk::fuzz::text(data, size);
  if (ParseGuard::admits(bytes)) {
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (root) {
      const auto [deepest, values] = measure(root);
      plist_free(root);
      // The guard's promise to the library: nothing deeper or bigger gets through.
      if (deepest > ParseGuard::kMaxDepth + 1 || values > ParseGuard::kMaxValues) std::abort();
    }
  }
  const std::optional<engine::plist::Value> value = engine::plist::parse(bytes);
  if (!value) return 0;
  const std::string xml = engine::plist::serialize(*value, engine::plist::Format::Xml);
  if (!xml.empty() && !engine::plist::parse(xml)) std::abort();  // a profile written must read back
  // Binary output need not read back: libplist writes text that is not UTF-8 as UTF-16 with
  // unpaired surrogates, which the guard refuses.
  engine::plist::serialize(*value, engine::plist::Format::Binary);
  return 0;
}
