#include "engine/tween.h"

namespace engine {
Tweens::Tweens(Context& context) : context_(&context) {}
Tweens::~Tweens() = default;
void Tweens::update(float, float) {}
}  // namespace engine
