// Layout of the handbook: a three-by-three page of kinds with page buttons, and the detail
// page of one kind with its progress and diamond reward.
#include <string>

#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/tujian_manager.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::ButtonRole;
using ui_kit::Image;
using ui_kit::Label;
namespace {

constexpr Vec2 kC{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};

// Fills the three fields by position, so the order root, backdrop, group must match TujianWindow.
// The panel is not carried over; the builders below use it directly.
TujianWindow AsTujian(const Window& w) { return {w.root, w.backdrop, w.group}; }

// Builds one cell with two full-size faces in the same place, one for a kind already met and one
// with a question mark. Neither is hidden here: the cell component receives both, as
// yijiesuoMokuai and weijiesuoMokuai, along with the picture, name and bar of the met face.
TujianZileiManager& Cell(engine::GameObject& panel, int i) {
  const float x = static_cast<float>(i % 3 - 1) * 270.0f;
  // Integer division gives the row and the remainder the column, measured from the panel's top
  // centre. Cell 5 is column 2, row 1, so it lands at x 270, y -570. Steps of 270 by 310 leave 20
  // between cells of 250 by 290.
  const float y = -260.0f - 310.0f * static_cast<float>(i / 3);
  auto& frame = ui_kit::Panel(panel, "Cell" + std::to_string(i + 1), kTop, {x, y}, {250, 290});
  auto& cell_object = frame.game_object();
  auto& cell = cell_object.add_component<TujianZileiManager>();
  // The button sits on the same object as the cell component it refers to, so the captured
  // reference does not depend on the local variable.
  cell_object.add_component<engine::UiButton>().on_click = [&cell] { cell.openMsg(); };

  auto& met = ui_kit::Fill(cell_object, "Yijiesuo");
  cell.bingduTu = &Image(met, "Tu", "ui/skull", kC, {0, 40}, {160, 160});
  auto& name = Label(met, "Name", "", 36, kC, {0, -58}, {230, 50}, 3);
  name.wrap = false;
  cell.bdName = &name;
  cell.jindu =
      &ui_kit::Bar(met, "Jindu",
                   ui_kit::BarPicture(panel.context(), Color::hex(0x43D17A), Color::hex(0x1FA45A), {182, 16}),
                   kC, {0, -100}, {190, 24});
  cell.yijiesuoMokuai = &met;

  auto& unmet = ui_kit::Fill(cell_object, "Weijiesuo");
  auto& mark = Label(unmet, "Wenhao", "?", 140, kC, {0, 20}, {200, 170}, 4);
  mark.color = Color::hex(0x6FA8FF, 0.6f);
  auto& hint = Label(unmet, "I18n_NotMetYet", T("NotMetYet", "尚未遇到"), 32, kC, {0, -100}, {230, 50}, 2);
  hint.style.bold = false;
  hint.color = Color::hex(0xC9D6FF);
  cell.weijiesuoMokuai = &unmet;
  return cell;
}

// Builds the list window. The page has a fixed set of kPerPage cells, stored in tjList in reading
// order, and both page buttons go to the manager, which also holds these cells and the page label.
void BuildList(engine::GameObject& popups) {
  Window w = MakeWindow(popups, "Tujian", "ZhezhaoTj", "Handbook", "病毒图鉴", 1300);
  auto& mgr = w.root->add_component<TujianManager>();
  mgr.window = AsTujian(w);
  for (int i = 0; i < TujianManager::kPerPage; ++i)
    mgr.tjList[static_cast<std::size_t>(i)] = &Cell(*w.panel, i);
  ui_kit::Button(*w.panel, "Shangyiye", ButtonRole::Secondary, "PrevLabel", "<", kTop, {-230, -1180},
                 {140, 110}, 64)
      .on_click = [&mgr] { mgr.shangyiye(); };
  // The text is a starting value; the manager gets the label through yeshuWenben.
  mgr.yeshuWenben = &Label(*w.panel, "Yeshu", "1 / 2", 52, kTop, {0, -1180}, {240, 80}, 3);
  ui_kit::Button(*w.panel, "Xiayiye", ButtonRole::Secondary, "NextLabel", ">", kTop, {230, -1180}, {140, 110},
                 64)
      .on_click = [&mgr] { mgr.xiayiye(); };
  CloseCross(*w.panel).on_click = [&mgr] { mgr.CloseLayer(); };
}

// Builds the detail window with its own backdrop and manager. Nothing here ties it to the list:
// the manager is only given the labels, picture, bar and claim button that it needs to show one
// kind.
void BuildDetail(engine::GameObject& popups) {
  Window w = MakeWindow(popups, "TujianMsg", "ZhezhaoTm", "Handbook", "病毒图鉴", 1240);
  auto& mgr = w.root->add_component<TujianMsgManager>();
  mgr.window = AsTujian(w);
  auto& p = *w.panel;
  mgr.direnAn = &Label(p, "DirenAn", "", 64, kTop, {0, -200}, {760, 90}, 4);
  mgr.direnAn->color = Color::hex(0xFFD54A);
  mgr.bingduTu = &Image(p, "Tu", "ui/skull", kTop, {0, -390}, {260, 260});
  auto& texing = Label(p, "Texing", "", 44, kTop, {0, -590}, {760, 120}, 2);
  texing.style.bold = false;
  mgr.texing = &texing;
  mgr.jinduWenben = &Label(p, "JinduWenben", "0 / 1", 40, kTop, {0, -680}, {400, 56}, 3);
  mgr.jindutiao = &ui_kit::Bar(
      p, "Jindutiao", ui_kit::BarPicture(p.context(), Color::hex(0x43D17A), Color::hex(0x1FA45A), {592, 28}),
      kTop, {0, -735}, {600, 36});
  auto& tip_head = Label(p, "I18n_Tip", T("Tip", "小贴士"), 36, kTop, {0, -800}, {400, 50}, 2);
  tip_head.color = Color::hex(0x7FDBFF);
  auto& tip = Label(p, "Zhishi", "", 34, kTop, {0, -860}, {760, 80}, 2);
  tip.style.bold = false;
  tip.color = Color::hex(0xC9D6FF);
  mgr.zhishi = &tip;
  // Icon and amount hang under one node, so they move together. Only the amount is handed to the
  // manager; the icon is fixed as a diamond.
  auto& reward = ui_kit::Node(p, "Jiangli", kTop, {0, -960}, {400, 90});
  Image(reward, "Icon", "ui/diamond", kC, {-60, 0}, {80, 80});
  mgr.zuanshiShul = &Label(reward, "ZuanshiShul", "3", 64, kC, {50, 0}, {140, 90}, 4);
  mgr.lingqu = &ui_kit::Button(p, "Lingqu", ButtonRole::Reward, "I18n_Claim", T("Claim", "领取"), kTop,
                               {0, -1100}, {420, 130}, 56);
  mgr.lingqu->on_click = [&mgr] { mgr.huoquBongduzhuanshi(); };
  CloseCross(p).on_click = [&mgr] { mgr.CloseLayer(); };
}

}  // namespace

// Builds both windows first and then hides them, so the handbook is fully wired but out of sight
// when this returns.
void BuildHandbook(engine::GameObject& popups) {
  BuildList(popups);
  BuildDetail(popups);  // over the list
  // Hides windows and backdrops by name among the direct children of popups. The names must match
  // those passed to MakeWindow above; a renamed one would be skipped silently and stay as it was
  // built.
  for (const char* name : {"Tujian", "ZhezhaoTj", "TujianMsg", "ZhezhaoTm"})
    for (engine::GameObject* c : popups.children())
      if (c->name() == name) c->set_active(false);
}

}  // namespace screens
