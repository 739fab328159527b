#include "ui/pause_card.h"

#include "engine/context.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_mrg.h"
#include "presentation/kai_guan_manager.h"
#include "ui/popup_frame.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

void PauseCard::Pause() {
  if (paused_) return;
  paused_ = true;
  ++pauses;
  if (!context().input().focused()) ++focusPauses;
  OpenLayer();
}

void PauseCard::Resume() {
  if (!paused_) return;
  paused_ = false;
  ui_kit::PlayClick();
  CloseLayer();
}

// The level is given up as after a death; the card closes first so that the way back to the
// title runs in game time again.
void PauseCard::QuitToTitle() {
  if (!paused_) return;
  paused_ = false;
  ++quits;
  ui_kit::PlayClick();
  CloseLayer();
  if (VirusGameMrg::instance) VirusGameMrg::instance->yijianEnd();
}

// A hit-stop that ends while the card is up puts the time scale back to 1 from its routine;
// after the routines have run, the card holds the game again before the next frame's time.
void PauseCard::on_after_frame() {
  if (paused_) context().time().set_time_scale(0);
}

namespace screens {
namespace {

using engine::Vec2;
constexpr Vec2 kC{0.5f, 0.5f};

// One row: its label on the left, a switch on the right wired to the saved flag.
KaiGuanManager& SwitchRow(engine::GameObject& panel, const std::string& name, const std::string& key,
                          const std::string& fallback, YinxiaoMeiju which, float y) {
  auto& row = ui_kit::Node(panel, name, kC, {0, y}, {640, 120});
  auto& label = ui_kit::Label(row, "I18n_" + key, T(key, fallback), 56, {0, 0.5f}, {190, 0}, {380, 100});
  label.align = engine::TextAlign::Left;
  auto& back = ui_kit::Image(row, "Switch", "ui/btn_primary_base", {1, 0.5f}, {-130, 0}, {240, 100});
  back.type = engine::UiImage::Type::Sliced;
  auto& knob = ui_kit::Image(back.game_object(), "Knob", "ui/dot", kC, {KaiGuanManager::kOnX, 0}, {84, 84});
  knob.raycast_target = false;
  auto& k = back.game_object().add_component<KaiGuanManager>();
  k.qiu = &knob.game_object();
  k.beijing = &back;
  k.open = engine::Picture("ui/btn_primary_base");
  k.close = engine::Picture("ui/bar_back");
  k.isYinxiaoOrYinyue = which;
  back.game_object().add_component<engine::UiButton>().on_click = [&k] {
    ui_kit::PlayClick();
    k.setOnOrOff();
  };
  return k;
}

}  // namespace

PauseCard& BuildPauseCard(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "PauseCard");
  auto& panel = ui_kit::Panel(*p.content, "Panel", kC, {0, 0}, {800, 900}).game_object();
  ui_kit::Label(panel, "I18n_Paused", T("Paused", "暂停"), 96, kC, {0, 340}, {700, 130}, 5);
  auto& card = Attach<PauseCard>(p, UIBase::LayerType::Scale, true);
  ui_kit::Button(panel, "Resume", ui_kit::ButtonRole::Primary, "I18n_Resume", T("Resume", "继续游戏"), kC,
                 {0, 170}, {560, 140}, 60)
      .on_click = [&card] { card.Resume(); };
  card.sound = &SwitchRow(panel, "SoundRow", "PauseSound", "音效", YinxiaoMeiju::yinxiao, 10);
  card.music = &SwitchRow(panel, "MusicRow", "PauseMusic", "音乐", YinxiaoMeiju::yinyue, -130);
  ui_kit::Button(panel, "QuitToTitle", ui_kit::ButtonRole::Close, "I18n_QuitToTitle",
                 T("QuitToTitle", "返回标题"), kC, {0, -320}, {480, 120}, 50)
      .on_click = [&card] { card.QuitToTitle(); };
  p.root->set_active(true);
  return card;
}

}  // namespace screens
