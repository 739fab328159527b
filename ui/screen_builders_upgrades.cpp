// Layout of the ship-upgrade row on the title: four cells (fire power, fire rate, income,
// value), each a button with its name, level, price and a hint when the coins would pay for it.
#include <array>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "save/player_msg_data.h"
#include "ui/error_manager.h"
#include "ui/menu_layer.h"
#include "ui/screen_builders.h"
#include "ui/show_and_hide_manager.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::Image;
using ui_kit::Label;
using ui_kit::Node;

namespace {

constexpr Vec2 kC{0.5f, 0.5f};
constexpr Vec2 kCell{240, 220};
constexpr float kRowY = -130;  // between the level map and the resting ship

struct Cell {
  engine::UiButton* button = nullptr;
  engine::UiText* level = nullptr;
  engine::UiText* value = nullptr;
  engine::UiText* price = nullptr;
  engine::GameObject* hint = nullptr;
};

Cell BuildCell(engine::GameObject& row, const std::string& name, const std::string& key,
               const std::string& fallback, float x) {
  Cell cell;
  cell.button = &ui_kit::Button(row, name, ui_kit::ButtonRole::Secondary, "I18n_" + key, T(key, fallback), kC,
                                {x, 0}, kCell, 44);
  engine::GameObject& face = *cell.button->game_object().children().front();
  // The name sits at the top of the face; level and price below it.
  if (engine::UiText* title = ui_kit::ButtonLabel(*cell.button)) {
    auto* rt = title->game_object().get_component<engine::RectTransform>();
    rt->set_anchors({0, 1}, {1, 1});
    rt->pivot = {0.5f, 1};
    rt->anchored_position = {0, -18};
    rt->size_delta = {-30, 60};
  }
  // Level and the value it gives share a line: what the next purchase raises sits beside it.
  cell.level = &Label(face, "Lv", "Lv.1", 38, kC, {-48, 4}, {120, 54}, 3);
  cell.level->color = Color::hex(0xFFD54A);
  cell.level->wrap = false;
  cell.value = &Label(face, "Zhi", "0", 34, kC, {62, 4}, {100, 54}, 3);
  cell.value->color = Color::hex(0xB8FFB0);
  cell.value->wrap = false;
  auto& cost = Node(face, "Jiage", kC, {0, -58}, {210, 60});
  Image(cost, "Coin", "ui/coin", kC, {-62, 0}, {48, 48});
  cell.price = &Label(cost, "N", "1000", 40, kC, {28, 0}, {140, 54}, 3);
  cell.price->wrap = false;
  cell.hint = &Image(face, "Tishi", "ui/arrow_up", {1, 1}, {-12, -4}, {52, 52}).game_object();
  cell.hint->get_component<engine::UiImage>()->raycast_target = false;
  cell.hint->set_active(false);
  return cell;
}

}  // namespace

void BuildUpgradePanel(engine::GameObject& canvas) {
  engine::GameObject& layer =
      JianCeManager::instance && JianCeManager::instance->jiance ? *JianCeManager::instance->jiance : canvas;
  const bool was_active = layer.active_self();

  auto& errors = Node(canvas, "ErrorManager", kC, {0, 0}, {1080, 1920});
  auto& tips = errors.add_component<ErrorManager>();
  tips.parant = &errors;

  auto& panel = Node(layer, "ShowAndHideManager", kC, {0, kRowY}, {1040, 300});
  auto& hint_text = Label(panel, "I18n_Upgrade", T("Upgrade", "升级"), 40, kC, {0, 140}, {500, 50}, 3);
  hint_text.color = Color::hex(0xB8FFB0);

  struct Spec {
    const char* name;
    const char* key;
    const char* fallback;
  };
  constexpr std::array<Spec, 4> kSpecs{{{"UpHuoli", "FirePower", "火力"},
                                        {"UpShesu", "FireRate", "射速"},
                                        {"UpShouyi", "Income", "收益"},
                                        {"UpJiazhi", "Value", "价值"}}};
  std::array<Cell, 4> cells;
  for (int i = 0; i < 4; ++i)
    cells[i] = BuildCell(panel, kSpecs[i].name, kSpecs[i].key, kSpecs[i].fallback,
                         -390.0f + 260.0f * static_cast<float>(i));

  auto& mgr = panel.add_component<ShowAndHideManager>();
  mgr.plan = &panel;
  mgr.huoliJiage = cells[0].price;
  mgr.shesuJiage = cells[1].price;
  mgr.shouyiJiage = cells[2].price;
  mgr.jiazhiJiage = cells[3].price;
  cells[0].button->on_click = [&mgr] { mgr.upHuoli(); };
  cells[1].button->on_click = [&mgr] { mgr.upShesu(); };
  cells[2].button->on_click = [&mgr] { mgr.upShouyi(); };
  cells[3].button->on_click = [&mgr] { mgr.upJiazhi(); };

  // The info component lives with the menu, not with the panel, so it keeps working while the
  // panel is hidden.
  auto& info = canvas.add_component<PlayerMsgData>();
  info.huoliLvText = cells[0].level;
  info.shesuLvText = cells[1].level;
  info.shouyiLvText = cells[2].level;
  info.jiazhiLvText = cells[3].level;
  info.huoliText = cells[0].value;
  info.shesuText = cells[1].value;
  info.shouyiText = cells[2].value;
  info.jiazhiText = cells[3].value;
  if (JianCeManager::instance) info.tiliText = JianCeManager::instance->tiliText;

  auto& hints = panel.add_component<JianceGenggai>();
  hints.wenbenTishi = &hint_text.game_object();
  for (int i = 0; i < 4; ++i) hints.tishi[i] = cells[i].hint;

  // Wake the components once so their first-active steps have run before the title opens.
  layer.set_active(true);
  layer.set_active(was_active);
}

}  // namespace screens
