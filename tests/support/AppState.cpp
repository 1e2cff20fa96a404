// The application object's shared state: its delegate and lifecycle state.

#include "engine/app/Application.h"
#include "support/SharedState.h"

namespace bsk::test {
namespace {

const StateProbes probes{
    {"the application",
     [] {
       const engine::Application& app = engine::Application::instance();
       return std::string(app.delegate() ? "a delegate, " : "no delegate, ") + "state " +
              std::to_string(static_cast<int>(app.state()));
     }},
};

}  // namespace
}  // namespace bsk::test
