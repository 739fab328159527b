/*
 * Gives screens their common opening and closing animations and fills labels from the text table.
 * OpenLayer and CloseLayer branch on layerType, moving activeLayer with tweens, fading it with a
 * coroutine, and driving the optional mask in the None and Scale styles. Tweens are registered
 * under the id of the object they move, which lets either call cancel what the other left running.
 * Fades and tweens run in real time because a screen with isSuspend sets the time scale to 0 while
 * it is open.
 */
#include "ui/ui_base.h"

#include <vector>

#include "engine/context.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "i18n/read_text_config.h"
#include "i18n/ui_text_adaptive.h"

namespace {

constexpr std::string_view kI18nPrefix = "I18n_";
constexpr float kMaskAlpha = 0.78f;

}  // namespace

void UIBase::on_enable() {
  Mono::on_enable();
  GetText();
}

void UIBase::on_start() {
  Mono::on_start();
  SetI18nLanguage();
}

void UIBase::SetI18nLanguage() { SetI18nTexts(game_object()); }

// The object's name carries the key: a label on "I18n_Weapons" gets the "UI" text "Weapons".
// Without a table the labels keep their current text.
void SetI18nTexts(engine::GameObject& root) {
  ReadTextConfig* table = ReadTextConfig::_instance;
  if (!table) return;
  std::vector<engine::UiText*> texts;
  root.get_components_in_children<engine::UiText>(texts, true);
  for (engine::UiText* t : texts) {
    const std::string& name = t->game_object().name();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (name.rfind(kI18nPrefix, 0) != 0) continue;
    t->text = table->GetText("UI", name.substr(kI18nPrefix.size()));
    // The same label is far longer in some languages than in others.
    AdaptText(*t);
  }
}

// Reuses a group already on the object, so opening a screen repeatedly does not pile up
// components.
engine::UiGroup* UIBase::AddCompents(engine::GameObject* _obj) {
  if (!_obj) return nullptr;
  if (auto* g = _obj->get_component<engine::UiGroup>()) return g;
  return &_obj->add_component<engine::UiGroup>();
}

// Steps alpha about every 16 ms of real time. Fading in from 0 takes ten steps of 0.1, and from
// the 0.4 of the Scale style six.
engine::Routine UIBase::FadeValue(engine::UiGroup* group, bool is_add, std::function<void()> action) {
  if (is_add) {
    while (true) {
      // Repeated float additions need not land exactly on 1, so the test accepts 0.99 and then
      // sets the exact value.
      if (group->alpha >= 0.99f) {
        group->alpha = 1;
        if (action) action();
        co_return;
      }
      group->alpha += 0.1f;
      co_await engine::real_seconds(0.016);
    }
  }
  // Holds full opacity for 0.1 s, as long as the first swell of the Scale closing lasts.
  co_await engine::real_seconds(0.1);
  while (true) {
    // From 1, seven steps of 0.15 lead to about -0.05, which ends the loop. The object is hidden
    // and alpha reset to 0 before the action runs.
    if (group->alpha <= 0.01f) {
      group->game_object().set_active(false);
      group->alpha = 0;
      if (action) action();
      co_return;
    }
    group->alpha -= 0.15f;
    co_await engine::real_seconds(0.016);
  }
}

void UIBase::StartFade(engine::UiGroup* group, bool is_add, std::function<void()> action) {
  // Only one fade may write alpha at a time. A fade stopped here does not reach its action, so
  // that callback is dropped.
  if (fade_) stop_routine(fade_);
  fade_ = start_routine(FadeValue(group, is_add, std::move(action)));
}

// Requires a mask; both callers test for one first. The tween carries the mask object's id, which
// is how OpenLayer and CloseLayer cancel it.
void UIBase::FadeMask(float alpha, std::function<void()> done) {
  engine::UiImage* m = mask;
  auto tween = context()
                   .tweens()
                   .to([m] { return m->color.a; }, [m](float a) { m->color.a = a; }, alpha, 0.2f)
                   .set_real_time()
                   .set_target(m->game_object().id());
  if (done) tween.on_complete(std::move(done));
}

void UIBase::OpenLayer(std::function<void()> action) {
  // A screen whose holder stays enabled still shows the current language when it opens.
  SetI18nLanguage();
  if (isSuspend) context().time().set_time_scale(0);
  isOpen = true;
  // A screen without a layer has nothing to animate, so it counts as open and the action runs
  // immediately.
  if (!activeLayer) {
    if (action) action();
    return;
  }
  auto& tweens = context().tweens();
  // A closing tween still running would otherwise hide the layer and clear isOpen after this
  // opening.
  tweens.kill_target(activeLayer->id());
  if (mask) tweens.kill_target(mask->game_object().id());
  engine::Transform& tf = activeLayer->transform();
  switch (layerType) {
    case LayerType::None:
      if (mask) {
        mask->game_object().set_active(true);
        mask->color.a = kMaskAlpha;
      }
      activeLayer->set_active(true);
      if (action) action();
      break;
    case LayerType::Scale: {
      activeLayer->set_active(true);
      tf.set_local_scale({0, 0, 0});
      engine::UiGroup* group = AddCompents(activeLayer);
      group->alpha = 0.4f;
      // The fade gets no action because the sequence below carries it and runs it after 0.15 +
      // 0.18 + 0.12 = 0.45 s.
      StartFade(group, true, {});
      auto seq = tweens.sequence()
                     .append(tweens.scale(tf, {0.8f, 0.8f, 1}, 0.15f))
                     .append(tweens.scale(tf, {1.05f, 1.05f, 1}, 0.18f))
                     .append(tweens.scale(tf, {1, 1, 1}, 0.12f))
                     .set_ease(engine::Ease::OutQuart)
                     .set_real_time()
                     .set_target(activeLayer->id());
      if (action) seq.append_callback(std::move(action));
      if (mask) {
        mask->game_object().set_active(true);
        mask->color.a = 0;
        FadeMask(kMaskAlpha, {});
      }
      break;
    }
    case LayerType::Fade: {
      engine::UiGroup* group = AddCompents(activeLayer);
      // Alpha drops to 0 before activation, so the layer is not drawn at its old opacity first.
      group->alpha = 0;
      activeLayer->set_active(true);
      StartFade(group, true, std::move(action));
      break;
    }
    case LayerType::Move: {
      // Sets the plain local position, then the anchored one when there is a RectTransform, so the
      // slide starts from moveOrigePos in both cases.
      tf.set_local_position({moveOrigePos, 0});
      if (auto* rt = activeLayer->get_component<engine::RectTransform>())
        rt->anchored_position = moveOrigePos;
      activeLayer->set_active(true);
      auto* rt = activeLayer->get_component<engine::RectTransform>();
      auto move = rt ? tweens.to([rt] { return rt->anchored_position; },
                                 [rt](engine::Vec2 p) { rt->anchored_position = p; }, moveTargetPos, 0.3f)
                     : tweens.local_move(tf, {moveTargetPos, 0}, 0.3f);
      move.set_real_time().set_target(activeLayer->id());
      if (action) move.on_complete(std::move(action));
      break;
    }
  }
}

void UIBase::CloseLayer(std::function<void()> action) {
  // Closing a screen that is not open does nothing: the action is not called and the time scale
  // stays as it is.
  if (!isOpen) return;
  if (isSuspend) context().time().set_time_scale(1);
  if (!activeLayer) {
    isOpen = false;
    if (action) action();
    return;
  }
  auto& tweens = context().tweens();
  tweens.kill_target(activeLayer->id());
  if (mask) tweens.kill_target(mask->game_object().id());
  // The callbacks capture this local pointer, so they hide the layer that was closing even if
  // activeLayer is changed meanwhile.
  engine::GameObject* layer = activeLayer;
  engine::Transform& tf = layer->transform();
  switch (layerType) {
    case LayerType::None:
      if (mask) mask->game_object().set_active(false);
      layer->set_active(false);
      if (action) action();
      isOpen = false;
      break;
    case LayerType::Scale: {
      engine::UiGroup* group = AddCompents(layer);
      group->alpha = 1;
      // The action rides on the fade, roughly 0.1 + 7 x 0.016 = 0.21 s, and not on the 0.27 s
      // scale sequence.
      StartFade(group, false, std::move(action));
      bool has_mask = mask != nullptr;
      tweens.sequence()
          .append(tweens.scale(tf, {1.05f, 1.05f, 1}, 0.1f).set_ease(engine::Ease::InOutElastic))
          .append(tweens.scale(tf, {0.8f, 0.8f, 1}, 0.17f))
          .append_callback([this, layer, has_mask] {
            layer->set_active(false);
            // With a mask, isOpen is cleared by the mask's 0.2 s fade below; without one, the end
            // of this sequence has to do it.
            if (!has_mask) isOpen = false;
          })
          .set_real_time()
          .set_target(layer->id());
      if (mask) {
        engine::UiImage* m = mask;
        FadeMask(0, [this, m] {
          m->game_object().set_active(false);
          isOpen = false;
        });
      }
      break;
    }
    case LayerType::Fade: {
      engine::UiGroup* group = AddCompents(layer);
      group->alpha = 1;
      // FadeValue has already hidden the layer when this runs. The action comes first, so it still
      // sees isOpen as true.
      StartFade(group, false, [this, action = std::move(action)] {
        if (action) action();
        isOpen = false;
      });
      break;
    }
    case LayerType::Move: {
      auto* rt = layer->get_component<engine::RectTransform>();
      auto move = rt ? tweens.to([rt] { return rt->anchored_position; },
                                 [rt](engine::Vec2 p) { rt->anchored_position = p; }, moveOrigePos, 0.3f)
                     : tweens.local_move(tf, {moveOrigePos, 0}, 0.3f);
      move.set_real_time().set_target(layer->id()).on_complete([this, layer, action = std::move(action)] {
        layer->set_active(false);
        if (action) action();
        isOpen = false;
      });
      break;
    }
  }
}
