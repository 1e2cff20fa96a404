#pragma once
// Parameters of analytics events, dialogs and reports: strings to strings, in key order.

#include <map>
#include <string>

namespace engine {

using ServiceParameters = std::map<std::string, std::string>;

}  // namespace engine
