/*
 * Drives the displays of a run: wave and result banners, the boss health bar, the experience bar,
 * the combo counter and floating tips. The banners share PlayBanner, whose final callback hides
 * the banner or moves the game on to the buff choice or the settlement. The bars hold their own
 * numbers, which callers change through small methods. Floating tips come from an effect pool when
 * one knows their template and are built by hand otherwise, and both ways go through Float, which
 * hands the tip back at its end.
 */
#include "ui/progress_widgets.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/event_manager.h"
#include "foundation/events.h"
#include "foundation/named_pools.h"
#include "i18n/read_text_config.h"
#include "meta/sw_buff_manager.h"
#include "ui/ui_kit.h"
#include "waves/virus_mrg.h"

namespace {

// The fallback is used both when no text table is loaded and when the table lacks the key.
std::string Text(std::string_view key, std::string fallback) {
  if (auto* t = ReadTextConfig::_instance; t && t->HasText("UI", key)) return t->GetText("UI", key);
  return fallback;
}

engine::RectTransform* Rect(engine::GameObject* o) {
  return o ? o->get_component<engine::RectTransform>() : nullptr;
}

// Drops a banner in (OutBack), holds it and lets it go; `done` at the end. Real time, so a
// banner caught by a pausing popup finishes instead of hanging half-faded behind it.
void PlayBanner(engine::Context& context, engine::GameObject& banner, float hold,
                std::function<void()> done) {
  auto& tweens = context.tweens();
  // A banner shown again while still playing starts over; the old sequence, with its callback,
  // must not act on the new showing.
  tweens.kill_target(banner.id());
  banner.set_active(true);
  engine::Transform& tf = banner.transform();
  tf.set_local_scale({0.2f, 0.2f, 1});
  auto* group = UIBase::AddCompents(&banner);
  group->alpha = 0;
  // The fade-in runs alongside the scaling, so the whole takes 0.35 + hold + 0.3 s, that is hold +
  // 0.65 s.
  auto seq =
      tweens.sequence()
          .append(tweens.scale(tf, {1, 1, 1}, 0.35f).set_ease(engine::Ease::OutBack))
          .join(tweens.to([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1, 0.2f))
          .append_interval(hold)
          .append(
              tweens.to([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, 0.3f))
          .set_target(banner.id());
  if (done) seq.append_callback(std::move(done));
}

}  // namespace

// --- BociShow --------------------------------------------------------------------------

void BociShow::on_destroy() {
  if (instance == this) instance = nullptr;
}

std::string BociShow::WaveText(int boci) {
  if (boci == 1) return Text("Wave1", "第一波");
  if (boci == 2) return Text("Wave2", "第二波");
  // Any number other than 1 or 2 counts as the boss wave, and setMsgWenben picks the third picture
  // by the same rule.
  return Text("WaveBoss", "Boss");
}

void BociShow::setMsgWenben() {
  std::string t = WaveText(boci);
  if (bociuWenben) bociuWenben->text = t;
  if (bannerText) bannerText->text = t;
  if (img) img->picture = boci == 1 ? diyibo : boci == 2 ? dierbo : disanbo;
}

void BociShow::Show() {
  setMsgWenben();
  if (img) PlayBanner(context(), img->game_object(), 0.9f, [this] { hideMe(); });
}

void BociShow::hideMe() {
  if (img) img->game_object().set_active(false);
}

// --- JiesuanTishi ----------------------------------------------------------------------

void JiesuanTishi::on_destroy() {
  if (instance == this) instance = nullptr;
}

void JiesuanTishi::setTuMsg() {
  const bool boss_level = VirusGameDataAdapter::GetLevel() % 5 == 0;
  // On level 7, wave 1 reads as a cleared wave and wave 2 as a cleared level; on level 10 every
  // wave reads as a cleared wave.
  const bool wiped = boci == 1 || boss_level;
  if (img) img->picture = wiped ? jiaomie : guoguan;
  if (text) text->text = wiped ? Text("WaveCleared", "本波已剿灭") : Text("LevelCleared", "关卡通过");
}

void JiesuanTishi::Show(int wave, bool show) {
  // Stored even when nothing is shown, since both the text and the step after the banner depend on
  // it.
  boci = wave;
  setTuMsg();
  if (!show || !banner) return;
  // Taking off the 0.65 s of fades makes the whole banner last kShowSeconds.
  PlayBanner(context(), *banner, kShowSeconds - 0.65f, [this] { dakaiOrJiesu(); });
}

void JiesuanTishi::dakaiOrJiesu() {
  // The exact opposite of `wiped` in setTuMsg, so the text and what follows agree: a cleared level
  // goes on to its end, a cleared wave opens the buff choice.
  if (boci != 1 && VirusGameDataAdapter::GetLevel() % 5 != 0) {
    if (splitfire::VirusMrg::instance)
      splitfire::VirusMrg::instance->guoguan();
    else
      Tool::EventManager::TriggerEvent(Events::VirusGameStateEvent(VirusGameState::Settle));
  } else if (SwBuffManager::instance) {
    SwBuffManager::instance->OpenLayer();
  }
  if (banner) banner->set_active(false);
}

// --- Win -------------------------------------------------------------------------------

void Win::on_destroy() {
  if (instance == this) instance = nullptr;
}

void Win::OpenLayer(std::function<void()> action) {
  UIBase::OpenLayer(std::move(action));
  // Opening again restarts the 1.2 s instead of letting the earlier call cut the new showing
  // short.
  cancel_invoke("guanb");
  invoke("guanb", 1.2f, [this] { guanb(); });
}

// --- BossXueTiaoManager ----------------------------------------------------------------

void BossXueTiaoManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void BossXueTiaoManager::setHideShowXt(bool show) {
  if (xuetiao) xuetiao->set_active(show);
}

void BossXueTiaoManager::initTiao(float sz) {
  max = chushi = sz;
  if (jinduT) jinduT->fill_amount = 1;
}

void BossXueTiaoManager::changeTiao(float damage) {
  // Ignores hits once the health is used up, and also keeps a bar set up with 0 from dividing by
  // zero.
  if (chushi <= 0) return;
  chushi -= damage;
  // With 200 health, a hit of 50 leaves 150 and a fill of 0.75.
  if (jinduT) jinduT->fill_amount = chushi / max;
}

// --- JingyanZhi ------------------------------------------------------------------------

void JingyanZhi::on_destroy() {
  if (instance == this) instance = nullptr;
}

void JingyanZhi::initJingyanTiao() {
  maxJyanzhi = 6;
  lvDji = 1;
  lvJyanzhi = 0;
}

void JingyanZhi::upJyanzhi() {
  // A full bar stays full: with a maximum of 6, the first six calls fill it and the seventh opens
  // the chooser without being counted. The count starts again only through upLv or
  // initJingyanTiao.
  if (lvJyanzhi >= maxJyanzhi) {
    if (openChooser) openChooser();
    return;
  }
  ++lvJyanzhi;
}

void JingyanZhi::upLv() {
  // Uses the level before the increment, so the maximum is 6 times the new level: 12 on reaching
  // level 2, 18 on reaching level 3.
  maxJyanzhi = 6 * lvDji + 6;
  ++lvDji;
  lvJyanzhi = 0;
}

void JingyanZhi::on_frame() {
  if (lv) lv->text = Text("ExpLevelPrefix", "等级 ") + std::to_string(lvDji);
  // The cast comes before the division, as two integers would give 0 until the bar is full.
  if (jyantiao) jyantiao->fill_amount = maxJyanzhi > 0 ? static_cast<float>(lvJyanzhi) / maxJyanzhi : 0;
}

// --- ComboM ----------------------------------------------------------------------------

void ComboM::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ComboM::OnVirusDeath() {
  // Deaths during the short lock after a counted one are dropped: they neither raise the combo nor
  // extend its time.
  if (isshengcz) return;
  // Raised before lianji, which prints the number.
  ++lianjishu;
  jcTime = jianceTime;
  shifoukaishijiance = true;
  lianji();
  islianji = true;
  isshengcz = true;
}

void ComboM::on_frame() {
  const float dt = context().time().delta();
  if (shifoukaishijiance) {
    jcTime -= dt;
    // No counted death within `jianceTime` ends the combo, and the next one starts again at 1.
    if (jcTime <= 0) {
      lianjishu = 0;
      shifoukaishijiance = false;
      jcTime = jianceTime;
    }
  }
  if (isshengcz) {
    shengcz -= dt;
    // Reopens the count and sets the next lock to 0.2 s.
    if (shengcz <= 0) {
      shengcz = 0.2f;
      isshengcz = false;
    }
  }
}

void ComboM::lianji() {
  if (!shengcWz) return;
  engine::Random& random = context().cosmetic_random();
  float x = static_cast<float>(random.range(-128, 163));
  float y = static_cast<float>(random.range(555, 656));
  // Each counted death gets its own label at a random spot, so several can overlap in time; each
  // one lives 0.15 s growing and 0.6 s rising and fading, then destroys itself.
  auto& label =
      ui_kit::Label(*shengcWz, "ComBoItem", std::to_string(lianjishu) + Text("ComboSuffix", " 连击"), 64,
                    {0.5f, 0.5f}, {x, y}, {420, 90}, 4);
  label.color = engine::Color::hex(0xFFD54A);
  label.style.outline_color = engine::Color::hex(0x7A3A00);
  engine::GameObject& o = label.game_object();
  auto* rt = Rect(&o);
  auto* group = UIBase::AddCompents(&o);
  auto& tweens = context().tweens();
  rt->set_scale({0.5f, 0.5f});
  tweens.sequence()
      .append(tweens.value(0.5f, 1.1f, 0.15f,
                           [rt](float v) {
                             rt->set_scale({v, v});
                           })
                  .set_ease(engine::Ease::OutBack))
      .append(tweens.to([rt] { return rt->anchored_position.y; },
                        [rt](float v) { rt->anchored_position.y = v; }, y + 80, 0.6f))
      .join(tweens.to([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, 0.6f))
      .append_callback([&o] { o.scene().destroy(o); })  // xiaohuiziji
      .set_target(o.id());
}

// --- FastlaneFloatTip ------------------------------------------------------------------

void FastlaneFloatTip::Float(const std::string& tipStr, std::function<void()> callBack) {
  if (!text) return;
  // Full alpha has to be restored here, because a tip reused from the pool ended its last flight
  // at alpha 0.
  text->color = {0, 1, 1, 1};
  text->text = tipStr;
  auto* rt = game_object().get_component<engine::RectTransform>();
  auto& tweens = context().tweens();
  // The end height is that of world y = -1 on the screen, so tips finish level with each other
  // wherever they started.
  float target = ui_kit::ScreenToCentred(engine::world_to_screen(context(), {0, -1})).y;
  engine::UiText* t = text;
  tweens
      .to([rt] { return rt->anchored_position.y; }, [rt](float v) { rt->anchored_position.y = v; }, target, 1)
      .set_target(game_object().id());
  // Rise and fade both take 1 s; the callback hangs on the fade alone so that it runs once.
  tweens.to([t] { return t->color.a; }, [t](float a) { t->color.a = a; }, 0, 1)
      .set_target(game_object().id())
      .on_complete([callBack = std::move(callBack)] {
        if (callBack) callBack();
      });
}

namespace {

constexpr const char* kFloatTip = "FloatTip";
constexpr float kFloatTipSize = 56;

EffectPools* FloatTipPool(engine::Scene& scene) {
  EffectPools* pools =
      EffectPools::HasInstance() ? &EffectPools::Instance() : scene.find_object_of_type<EffectPools>(true);
  // A negative idle count is taken to mean that the pool does not know the tip, and the caller
  // then gets null and does without it.
  return pools && pools->IdleCount(kFloatTip) >= 0 ? pools : nullptr;
}

}  // namespace

void RegisterFloatTipTemplate(engine::Scene& scene) {
  auto* pools = scene.find_object_of_type<EffectPools>(true);
  // Both the list entry and the template are added only if absent, so calling this again for the
  // same scene adds nothing.
  if (pools &&
      std::find(pools->_effectList.begin(), pools->_effectList.end(), kFloatTip) == pools->_effectList.end())
    pools->_effectList.push_back(kFloatTip);
  if (scene.has_template(kFloatTip)) return;
  // The same look as a label of the kit, on the template's own root so the pool can move it.
  scene.register_template(kFloatTip, [](engine::GameObject& root) {
    root.add_component<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, engine::Vec2{0, 0},
                                              engine::Vec2{700, 80});
    auto& text = root.add_component<engine::UiText>("", kFloatTipSize);
    text.style.bold = true;
    text.style.outline = 4;
    text.shrink_to_fit = true;
    text.min_size = kFloatTipSize * 0.5f;
    root.add_component<FastlaneFloatTip>().text = &text;
  });
}

void ShowFloatTip(engine::Context& context, const std::string& text, engine::GameObject* at) {
  engine::GameObject* parent = ComboM::instance ? ComboM::instance->shengcWz : nullptr;
  // The tips live under the combo counter's parent, so without it none is shown.
  if (!parent) return;
  engine::Vec2 start =
      at ? ui_kit::ScreenToCentred(engine::world_to_screen(context, at->transform().position().xy()))
         : engine::Vec2{0, 0};
  if (EffectPools* pools = FloatTipPool(context.scene())) {
    // A pool that yields nothing falls through to the hand-built tip below.
    if (engine::GameObject* pooled = pools->Spawn(kFloatTip)) {
      pooled->set_parent(parent, false);
      pooled->get_component<engine::RectTransform>()->anchored_position = start + engine::Vec2{0, 120};
      pooled->get_component<FastlaneFloatTip>()->Float(text, [pooled] {
        // The pool is looked up again because it may have gone while the tip was floating; the tip
        // is then destroyed instead of returned.
        if (EffectPools* back = FloatTipPool(pooled->scene()))
          back->DeSpawn(pooled);
        else
          pooled->scene().destroy(*pooled);
      });
      return;
    }
  }
  auto& label =
      ui_kit::Label(*parent, "FloatTip", text, 56, {0.5f, 0.5f}, start + engine::Vec2{0, 120}, {700, 80}, 4);
  auto& tip = label.game_object().add_component<FastlaneFloatTip>();
  tip.text = &label;
  engine::GameObject* o = &label.game_object();
  // This tip belongs to no pool, so it is destroyed when its flight ends.
  tip.Float(text, [o] { o->scene().destroy(*o); });
}
