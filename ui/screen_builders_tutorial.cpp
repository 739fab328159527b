// Layout of the guides: the intro dialogue over the title (a tap anywhere moves it on) and the
// tutorial's pointers, each a bobbing arrow with a short caption.
#include <string>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "engine/ui_tween.h"
#include "meta/kaichangbai_manager.h"
#include "meta/yindao_manager.h"
#include "ui/main_button.h"
#include "ui/menu_layer.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::Image;
using ui_kit::Label;
namespace {

constexpr Vec2 kC{0.5f, 0.5f};

// A caption with an arrow below it pointing down at `at`.
engine::GameObject& Pointer(engine::GameObject& layer, const std::string& name, const std::string& key,
                            const std::string& text, Vec2 at, float caption_x) {
  auto& root = ui_kit::Node(layer, name, kC, at, {10, 10});
  auto& bubble = ui_kit::Panel(root, "Bubble", kC, {caption_x, 100}, {450, 76}, "ui/card1");
  bubble.raycast_target = false;  // a pointer never takes a tap meant for what it shows
  auto& caption = Label(bubble.game_object(), "I18n_" + key, T(key, text), 34, kC, {0, 0}, {420, 64}, 3);
  caption.wrap = false;
  auto& arrow = Image(root, "Arrow", "ui/arrow_up", kC, {0, 40}, {70, 70});
  arrow.game_object().transform().set_local_rotation(180);
  auto* rect = arrow.game_object().get_component<engine::RectTransform>();
  engine::tween_anchored_y(*rect, 20, 0.45f)
      .set_loops(-1, engine::LoopType::Yoyo)
      .set_ease(engine::Ease::InOutQuad)
      .set_real_time();
  root.set_active(false);
  return root;
}

void BuildIntro(engine::GameObject& popups) {
  auto& root = ui_kit::Fill(popups, "DuihuaJiemian");
  root.add_component<engine::UiImage>(engine::Picture("white"), Color::hex(0x050816, 0.8f));
  auto& mgr = root.add_component<KaichangbaiManager>();
  mgr.panel = &root;
  mgr.duihuaList = {"Intro1", "Intro2", "Intro3"};
  mgr.beijList = {engine::Picture("ui/skull"), engine::Picture("ui/ship"), engine::Picture("ui/coin")};
  auto& card = ui_kit::Panel(root, "Panel", kC, {0, -80}, {900, 760}).game_object();
  mgr.beij = &Image(card, "Beij", "ui/rays", kC, {0, 130}, {300, 300});
  mgr.wenben = &Label(card, "Wenben", T("TapToContinue", "点击继续"), 52, kC, {0, -150}, {800, 200}, 3);
  auto& hint =
      Label(card, "I18n_TapToContinue", T("TapToContinue", "点击继续"), 34, kC, {0, -320}, {600, 50}, 2);
  hint.style.bold = false;
  hint.color = Color::hex(0xC9D6FF);
  // The whole screen is the tap button, over everything else of the dialogue.
  auto& next = ui_kit::Fill(root, "Next");
  next.add_component<engine::UiImage>(engine::Picture("white"), Color::hex(0xFFFFFF, 0.0f));
  next.add_component<engine::UiButton>().on_click = [&mgr] { mgr.qiehuanNext(); };
  next.add_component<ui_kit::MainMark>();  // a controller's A moves the dialogue on too
  root.set_active(false);
}

}  // namespace

void BuildTutorial(engine::GameObject& title, engine::GameObject& popups) {
  engine::GameObject* layer = JianCeManager::instance ? JianCeManager::instance->jiance : &title;
  auto& guide = title.add_component<YindaoManager>();
  // Both upgrade pointers stand over the fire-power cell, the first row of the upgrade panel.
  guide.yindao = &Pointer(*layer, "Yindao1", "TutorialUpgrade", "点这里升级飞船", {-390, 30}, 90);
  guide.yindao2 = &Pointer(*layer, "Yindao2", "TutorialFirePower", "购买火力升级", {-390, 30}, 90);
  // The third step points at the try-out button, which the shop brings: until then the step
  // runs without a pointer rather than point at nothing.
  BuildIntro(popups);
}

}  // namespace screens
