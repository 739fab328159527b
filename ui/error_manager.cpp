/*
 * Spawns one new tip object per refused action, counts it and keeps its text, pops it from 0.6 to
 * full size in 0.25 s and destroys it after `zihui` seconds.
 */
#include "ui/error_manager.h"

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "ui/ui_kit.h"

void ErrorManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ErrorManager::genterError(const std::string& msg) {
  ++shown_;
  last_ = msg;
  engine::GameObject& at = parant ? *parant : game_object();
  auto& tip = ui_kit::Panel(at, "ErrorTip", {0.5f, 0.5f}, {0, 80}, {760, 130});
  tip.raycast_target = false;
  ui_kit::Label(tip.game_object(), "Text", msg, 48, {0.5f, 0.5f}, {0, 0}, {700, 100}, 3);
  auto* rt = tip.game_object().get_component<engine::RectTransform>();
  rt->set_scale({0.6f, 0.6f});
  const engine::ObjectId id = tip.game_object().id();
  auto& tweens = context().tweens();
  tweens.value(0.6f, 1, 0.25f,
               [rt](float v) {
                 rt->set_scale({v, v});
               })
      .set_ease(engine::Ease::OutBack)
      .set_target(id);
  // The delayed call keeps the id, not the object: if the tip has gone with its parent by then,
  // the lookup finds nothing and nothing is destroyed twice.
  engine::Scene* scene = &context().scene();
  tweens.delayed_call(zihui, [scene, id] {
    if (engine::GameObject* o = scene->find(id)) scene->destroy(*o);
  });
}
