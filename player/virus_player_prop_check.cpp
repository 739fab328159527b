/*
 * Tells the two kinds of pick-up apart by tag, runs the prop's effect on the ship, and plays one
 * shared sound for either.
 */
#include "player/virus_player_prop_check.h"

#include "enemy/layers.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "flow/virus_game_mrg.h"
#include "presentation/presentation_hooks.h"
#include "props/scene_prop_mrg.h"
#include "props/virus_base_prop.h"

void VirusPlayerPropCheck::on_trigger_enter(engine::Collider& other) {
  if (!IsControl) return;
  engine::GameObject& go = other.game_object();
  auto* prop = go.get_component<VirusBaseProp>();
  if (!prop) return;
  if (go.compare_tag(splitfire::GameTags::Prop)) {
    ScenePropMrg::Instance().Remove(&go);
    prop->Excute(&transform());
  } else if (go.compare_tag(splitfire::GameTags::Nengliang)) {
    prop->Excute(&transform());
    // The game's list holds raw pointers, so the block must leave it before being destroyed.
    if (VirusGameMrg::instance) std::erase(VirusGameMrg::instance->nengliang, &go);
    // Gone at once for the rest of this step's contacts, destroyed at the end of the frame.
    go.set_active(false);
    go.scene().destroy(go);
  } else {
    // Props with another tag stay untouched and make no sound.
    return;
  }
  PlayVirusSound("Prop", 0.7f);
}
