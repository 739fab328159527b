/*
 * Carries out the pick-ups. The timed kinds and the speed-up raise an event, which the ship's
 * power-up manager turns into a timer, and return to the prop pool, while the energy block credits
 * its counters directly and leaves its own removal to a separate call.
 */
#include "props/virus_base_prop.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "flow/virus_game_mrg.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/named_pools.h"
#include "props/prop_stats.h"
#include "ui/progress_widgets.h"
#include "ui/ui_main_panel.h"

namespace {
void Grant(float duration, VirusPropEnum kind) {
  Tool::EventManager::TriggerEvent(Events::VirusPropAddEvent(duration, kind));
}
}  // namespace

template <VirusPropEnum Kind>
void TimedProp<Kind>::Excute(engine::Transform*) {
  Grant(_duration, Kind);
  PropPools::Instance().DeSpawn(&game_object());
}

// The body of Excute is visible only in this file, so a kind used elsewhere links only because it
// is instantiated here.
template class TimedProp<VirusPropEnum::Big>;
template class TimedProp<VirusPropEnum::CallFriend>;
template class TimedProp<VirusPropEnum::LimitMove>;
template class TimedProp<VirusPropEnum::ReinforceShootSpeed>;
template class TimedProp<VirusPropEnum::ReinforceShootPower>;
template class TimedProp<VirusPropEnum::ShootCoin>;
template class TimedProp<VirusPropEnum::Weaken>;

void ActiveProp::Excute(engine::Transform*) {
  Grant(kSeconds, VirusPropEnum::Active);
  PropPools::Instance().DeSpawn(&game_object());
}

void ShootRepulseProp::Excute(engine::Transform*) { PropPools::Instance().DeSpawn(&game_object()); }

// The block stays in the scene and on the flow controller's list; xiaohuiziji takes it off both.
void ShootCoinProp2::Excute(engine::Transform*) {
  PropStats::pickups += 1;
  if (UIMainPanel::instance) UIMainPanel::instance->SetLeftVirus_2();
  if (JingyanZhi::instance) JingyanZhi::instance->upJyanzhi();
}

void ShootCoinProp2::xiaohuiziji() {
  // Off the list while the object still exists, or the flow controller would keep a pointer to a
  // destroyed block.
  if (VirusGameMrg::instance) std::erase(VirusGameMrg::instance->nengliang, &game_object());
  game_object().scene().destroy(game_object());
}
