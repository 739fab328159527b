// Layout of the two exchange windows: diamonds chosen between minus and plus, what they buy
// below, the diamonds owned at the top; confirm (and for stamina an ad) at the bottom.
#include <string>

#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/duihuan_manager.h"
#include "ui/menu_layer.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::ButtonRole;
using ui_kit::Image;
using ui_kit::Label;
namespace {

// Builds the coin and stamina exchange windows from shared parts and registers them with the
// PlanManager on the same canvas. MakeWindow supplies the backdrop, root and panel, and ChoiceRows
// wires the minus and plus buttons and the number labels to the window's own manager. Confirming
// goes to that manager, while closing goes through the PlanManager, which holds each window's
// root, group and backdrop. Both windows are left inactive at the end.
constexpr Vec2 kC{0.5f, 0.5f};

// The choice row and the owned counter; `what` is the picture of what the diamonds buy.
void ChoiceRows(engine::GameObject& panel, DuihuanManager& mgr, const std::string& what, float top) {
  // The rows hang from the panel's top edge, so they keep their place whatever the panel's height.
  // With top = -190 they sit at -190, -330 and -480.
  auto& owned = ui_kit::Node(panel, "Owned", {0.5f, 1}, {0, top}, {600, 70});
  Label(owned, "I18n_Owned", T("Owned", "拥有"), 40, kC, {-110, 0}, {240, 60}, 3).style.bold = false;
  Image(owned, "Icon", "ui/diamond", kC, {40, 0}, {56, 56});
  mgr.yongyou = &Label(owned, "Yongyou", "0", 44, kC, {140, 0}, {160, 60}, 3);

  auto& row = ui_kit::Node(panel, "Choice", {0.5f, 1}, {0, top - 140}, {760, 150});
  ui_kit::Button(row, "Jian", ButtonRole::Secondary, "Minus", "−", kC, {-280, 0}, {140, 140}, 80).on_click =
      [&mgr] { mgr.jian(); };
  Image(row, "Icon", "ui/diamond", kC, {-70, 0}, {100, 100});
  mgr.zhuanshi = &Label(row, "Zhuanshi", "0", 80, kC, {70, 0}, {180, 110}, 4);
  ui_kit::Button(row, "Jia", ButtonRole::Secondary, "Plus", "+", kC, {280, 0}, {140, 140}, 80).on_click =
      [&mgr] { mgr.jia(); };

  auto& gain = ui_kit::Node(panel, "Gain", {0.5f, 1}, {0, top - 290}, {600, 120});
  Image(gain, "Arrow", "ui/arrow", kC, {-210, 0}, {70, 70});
  Image(gain, "Icon", what, kC, {-90, 0}, {100, 100});
  auto& amount = Label(gain, "Amount", "0", 72, kC, {90, 0}, {260, 100}, 4);
  amount.color = Color::hex(0xFFD54A);
  // The base class has no common field for the bought amount, so the concrete type decides which
  // pointer receives the label. A new kind of exchange needs its own line here, or its amount
  // stays at "0".
  if (auto* t = dynamic_cast<JinbiDuihuanManager*>(&mgr)) t->jinbi = &amount;
  if (auto* t = dynamic_cast<TiliDuihuanManager*>(&mgr)) t->tili = &amount;
}

}  // namespace

// The centre lies 40 units inside the corner and the button is 100 wide, so it sticks out of the
// panel by 10. It has no handler yet; the caller sets on_click on the returned button.
engine::UiButton& CloseCross(engine::GameObject& panel) {
  return ui_kit::Button(panel, "Close", ButtonRole::Close, "Cross", "×", {1, 1}, {-40, -40}, {100, 100}, 64);
}

Window MakeWindow(engine::GameObject& canvas, const std::string& name, const std::string& backdrop_name,
                  const std::string& title_key, const std::string& title, float height) {
  auto& dim = ui_kit::Fill(canvas, backdrop_name);
  dim.add_component<engine::UiImage>(engine::Picture("white"), Color::hex(0x050816, 0.7f));
  auto& root = ui_kit::Fill(canvas, name);
  // The order matters: the backdrop moves to the top first and the root then goes over it.
  // Swapped, the backdrop would cover the window.
  dim.set_as_last_sibling();
  root.set_as_last_sibling();
  auto& group = root.add_component<engine::UiGroup>();
  auto& panel = ui_kit::Panel(root, "Panel", kC, {0, 0}, {860, height}).game_object();
  Label(panel, "I18n_" + title_key, T(title_key, title), 64, {0.5f, 1}, {0, -80}, {760, 90}, 4);
  // The backdrop is a sibling of the root, not a child, so hiding the root or fading its group
  // leaves it on screen; callers have to switch it separately.
  return {&root, &dim, &group, &panel};
}

void BuildExchangeWindows(engine::GameObject& canvas) {
  auto& plan = canvas.add_component<PlanManager>();

  Window coins = MakeWindow(canvas, "JinbiDuihuan", "ZhezhaoJb", "CoinExchange", "金币兑换", 760);
  auto& jb = coins.root->add_component<JinbiDuihuanManager>();
  ChoiceRows(*coins.panel, jb, "ui/coin", -190);
  // Anchored to the panel's centre, unlike the rows above. In this panel of 760 the button lies
  // 380 + 270 = 650 below the top edge, and in the stamina panel of 900 it is 450 + 200 = 650, so
  // both windows look alike down to this button.
  ui_kit::Button(*coins.panel, "Duihuan", ButtonRole::Primary, "I18n_Exchange", T("Exchange", "兑换"), kC,
                 {0, -270}, {420, 130}, 56)
      .on_click = [&jb] { jb.jiesuan(); };
  CloseCross(*coins.panel).on_click = [&plan] {
    ui_kit::PlayClick();
    plan.closeJinbiduihuan();
  };
  plan.jinbiDuihuan = coins.root;
  plan.jinbiCg = coins.group;
  plan.zhezhaoJb = coins.backdrop;

  Window tili = MakeWindow(canvas, "TiliDuihuan", "ZhezhaoTl", "NotEnoughStamina", "体力不足", 900);
  auto& tl = tili.root->add_component<TiliDuihuanManager>();
  ChoiceRows(*tili.panel, tl, "ui/bolt", -190);
  ui_kit::Button(*tili.panel, "Duihuan", ButtonRole::Primary, "I18n_Exchange", T("Exchange", "兑换"), kC,
                 {0, -200}, {420, 130}, 56)
      .on_click = [&tl] { tl.jiesuan(); };
  auto& ad = ui_kit::Button(*tili.panel, "Guanggao", ButtonRole::Reward, "I18n_AdStamina",
                            T("AdStamina", "看广告 +10 体力"), kC, {0, -350}, {560, 120}, 44);
  ad.on_click = [&tl] { tl.kanGuanggao(); };
  CloseCross(*tili.panel).on_click = [&plan] {
    ui_kit::PlayClick();
    plan.closeTiliduihuan();
  };
  plan.tishiDuihuan = tili.root;
  plan.tiliCg = tili.group;
  plan.zhezhaoTl = tili.backdrop;

  // The list copies the two structs, but they hold plain pointers, so the real objects are
  // switched.
  for (const Window& w : {coins, tili}) {
    w.root->set_active(true);  // the managers start, so their texts are written once
    w.root->set_active(false);
    w.backdrop->set_active(false);
  }
}

}  // namespace screens
