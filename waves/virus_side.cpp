/*
 * Registers the templates, then makes the pools holder and the spawner, each only if the scene
 * lacks it.
 */
#include "waves/virus_side.h"

#include "enemy/virus_templates.h"
#include "engine/scene.h"
#include "foundation/pools.h"
#include "waves/virus_mrg.h"

namespace splitfire {

VirusMrg& InstallVirusSide(engine::Scene& scene, int preallocate) {
  if (!scene.has_template("NormalVirus")) RegisterVirusTemplates(scene);
  if (!scene.find_object_of_type<Pools>(true)) scene.create("Pools").add_component<Pools>();
  // Runs on every call, even when the Pools object was already there.
  ManageVirusPools(preallocate);
  if (!scene.find_object_of_type<VirusMrg>(true)) scene.create("VirusMrg").add_component<VirusMrg>();
  return VirusMrg::Instance();
}

}  // namespace splitfire
