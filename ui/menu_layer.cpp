#include "ui/menu_layer.h"

#include <string>

#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "save/player_data_manager.h"
#include "ui/ui_base.h"

void JianCeManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void JianCeManager::RefreshTili() {
  if (tiliText) tiliText->text = std::to_string(PlayerDataManager::Instance().Data.tilizhi);
}

void JianCeManager::openJiance() {
  if (!jiance) return;
  jiance->set_active(true);
  auto* group = UIBase::AddCompents(jiance);
  auto* rt = jiance->get_component<engine::RectTransform>();
  auto& tweens = context().tweens();
  tweens.kill_target(jiance->id());
  group->alpha = 0;
  if (rt) rt->anchored_position = {0, -120};
  tweens.to([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, 0.6f)
      .set_target(jiance->id());
  if (rt)
    tweens
        .to([rt] { return rt->anchored_position; }, [rt](engine::Vec2 p) { rt->anchored_position = p; },
            engine::Vec2{0, 0}, 0.6f)
        .set_ease(engine::Ease::OutCubic)
        .set_target(jiance->id());
  RefreshTili();
}

void JianCeManager::closeJiance() {
  if (!jiance || PlayerDataManager::Instance().Data.tilizhi <= 2) return;
  context().tweens().kill_target(jiance->id());
  jiance->set_active(false);
}

void PlanManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void PlanManager::openTiliDuihuan() {
  if (!tishiDuihuan) return;
  tishiDuihuan->set_active(true);
  if (tiliCg) {
    engine::UiGroup* g = tiliCg;
    g->alpha = 0;
    context().tweens().to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1, 0.5f).set_real_time();
  }
  if (zhezhaoTl) zhezhaoTl->set_active(true);
}

void PlanManager::closeTiliduihuan() {
  if (tishiDuihuan) tishiDuihuan->set_active(false);
  if (tiliCg) {
    engine::UiGroup* g = tiliCg;
    context().tweens().to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0, 0.5f).set_real_time();
  }
  if (zhezhaoTl) zhezhaoTl->set_active(false);
}
