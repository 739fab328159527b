/*
 * Shows and hides the title's menu layer and the two exchange windows. Opening the menu fades and
 * slides it in, then leads to MenuSlidIn, which may start a tutorial step or the intro; closing it
 * is refused while stamina is too low. The exchange windows share one fade helper and differ only
 * in the objects passed to it. The objects are wired from outside, and most are checked for null
 * before use.
 */
#include "ui/menu_layer.h"

#include <string>

#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/duihuan_manager.h"
#include "meta/kaichangbai_manager.h"
#include "meta/yindao_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/ui_an_contorl.h"
#include "ui/ui_base.h"

void JianCeManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void JianCeManager::RefreshTili() {
  if (tiliText) tiliText->text = std::to_string(PlayerDataManager::Instance().Data.tilizhi);
}

// The menu has arrived: the first tutorial step when an upgrade is affordable, and the intro
// for a player who has not seen it.
void JianCeManager::MenuSlidIn() {
  const PlayerSave& r = PlayerDataManager::Instance().Data;
  // One affordable upgrade is enough; each price comes from that upgrade's own current level.
  YindaoManager::OnMenuSlidIn(r.jinbi >= UpgradePrice(r.dataBean.huoliLv) ||
                              r.jinbi >= UpgradePrice(r.dataBean.shesuLv));
  if (r.isKaichangbai && KaichangbaiManager::instance && !KaichangbaiManager::instance->IsOpen())
    KaichangbaiManager::instance->OpenLayer();
}

void JianCeManager::openJiance() {
  if (!jiance) return;
  jiance->set_active(true);
  auto* group = UIBase::AddCompents(jiance);
  auto* rt = jiance->get_component<engine::RectTransform>();
  auto& tweens = context().tweens();
  // Stops a fade or slide still running from an earlier opening, which would otherwise write the
  // same alpha and position as the new tweens.
  tweens.kill_target(jiance->id());
  group->alpha = 0;
  // Starts 120 units below its resting place and rises to it while the fade runs.
  if (rt) rt->anchored_position = {0, -120};
  tweens.to([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, 0.6f)
      .set_target(jiance->id());
  if (rt)
    tweens
        .to([rt] { return rt->anchored_position; }, [rt](engine::Vec2 p) { rt->anchored_position = p; },
            engine::Vec2{0, 0}, 0.6f)
        .set_ease(engine::Ease::OutCubic)
        .set_target(jiance->id());
  // Without the button animator, MenuSlidIn is called here after 0.6 s, the length of the slide.
  if (UiAnContorl::instance)
    UiAnContorl::instance->moveEnd();
  else
    tweens.delayed_call(0.6f, [] { MenuSlidIn(); });
  RefreshTili();
}

void JianCeManager::closeJiance() {
  // The menu stays up with 2 stamina or less; with 3 it closes.
  if (!jiance || PlayerDataManager::Instance().Data.tilizhi <= 2) return;
  context().tweens().kill_target(jiance->id());
  jiance->set_active(false);
  if (UiAnContorl::instance) UiAnContorl::instance->moveStart();
}

void PlanManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

namespace {

// A window fades its group in over 0.5 s with its backdrop behind it; closing hides it at once
// and leaves the group at 0 for the next opening.
void ShowWindow(engine::Context& context, engine::GameObject* window, engine::UiGroup* group,
                engine::GameObject* backdrop, bool show) {
  if (window) window->set_active(show);
  if (group) {
    // Only an opening resets the alpha, so the fade starts from 0 even if the last one stopped
    // halfway.
    if (show) group->alpha = 0;
    context.tweens()
        .to([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, show ? 1.0f : 0.0f,
            0.5f)
        .set_real_time();
  }
  if (backdrop) backdrop->set_active(show);
}

}  // namespace

void PlanManager::openJinbiDuihuan() {
  // The window's contents are set up before it becomes visible.
  if (JinbiDuihuanManager::instance) JinbiDuihuanManager::instance->initShow();
  ShowWindow(context(), jinbiDuihuan, jinbiCg, zhezhaoJb, true);
}
void PlanManager::closeJinbiduihuan() { ShowWindow(context(), jinbiDuihuan, jinbiCg, zhezhaoJb, false); }
void PlanManager::openTiliDuihuan() {
  if (TiliDuihuanManager::instance) TiliDuihuanManager::instance->initShow();
  ShowWindow(context(), tishiDuihuan, tiliCg, zhezhaoTl, true);
}
void PlanManager::closeTiliduihuan() { ShowWindow(context(), tishiDuihuan, tiliCg, zhezhaoTl, false); }
