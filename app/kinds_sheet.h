// A sheet for the eye (--showcase kinds): every virus kind and the boss from the game's own
// templates, in three toughness colours each, labelled, standing still while their parts
// move, so that a change to any kind's look can be judged at a glance.
#pragma once

namespace engine {
class Context;
}

namespace splitfire {

// Sets the game context to `context` (the templates reach the global holders); the caller
// releases it with ReleaseGameScene.
void BuildKindsSheet(engine::Context& context);

}  // namespace splitfire
