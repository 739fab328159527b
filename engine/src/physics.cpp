#include "engine/physics.h"

namespace engine {
Physics::Physics(Context& context) : context_(&context) {}
Physics::~Physics() = default;
void Physics::step(float) {}
}  // namespace engine
