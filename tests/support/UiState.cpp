// The overlay layer's shared state: the modal stack and the alert queue.

#include "engine/ui/AlertQueue.h"
#include "engine/ui/ModalStack.h"
#include "support/SharedState.h"

namespace bsk::test {
namespace {

const StateProbes probes{
    {"the modal stack", [] { return std::to_string(engine::ModalStack::instance().size()) + " overlays"; }},
    {"the alert queue",
     [] {
       const engine::AlertQueue& queue = engine::AlertQueue::instance();
       return std::string(queue.current() ? "one shown, " : "none shown, ") + std::to_string(queue.waiting()) +
              " waiting";
     }},
};

}  // namespace
}  // namespace bsk::test
