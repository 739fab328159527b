// The parts of the kinds that act on others: each kind's own component with its turning,
// chewing and stretching parts, drawn round the body by the art kit.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace splitfire {

class StandardVirus;

// The kind's component with its parts, or null when `kind` is not one of these eight.
StandardVirus* AddKind2(engine::GameObject& root, const std::string& kind);

}  // namespace splitfire
