// The boss's scene template ("Boss"): the shared virus body around a BossVirus, its own
// picture, the launcher that pulses and the kinds its children may be.
#pragma once

namespace engine {
class Scene;
}

namespace splitfire {

void RegisterBossTemplate(engine::Scene& scene);

}  // namespace splitfire
