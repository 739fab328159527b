// Adds the presentation services to the game's scene: sound, interface sounds, hit-stop,
// vibration, the camera shake on the main camera, the playfield background, and the template
// of the viruses' bubbles ("BubbleEffect").
#pragma once

namespace engine {
class Context;
class Scene;
}  // namespace engine

// Installs the audio service if the context has none (silent when headless). Uses the
// scene's camera, or makes one at the default view when there is none yet. Points the
// viruses' and the spawner's sound, shake, vibration and bubble calls here. Call once, after
// the game context is set (setting it again puts those calls back to no-ops).
void BuildPresentation(engine::Context& context);

// The bubble template ("BubbleEffect"), listed in the scene's effect pool (made if the scene
// has none yet); BuildPresentation calls it.
void RegisterBubbleTemplate(engine::Scene& scene);
