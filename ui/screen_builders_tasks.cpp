// The staged tasks: three rows, each with the icon of what it pays, the stage's caption and
// number, a bar, the reward and a claim button; a close button below.
#include <string>

#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/task_manager.h"
#include "ui/daily_layout.h"
#include "ui/popup_frame.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::Image;
using ui_kit::Label;
using ui_kit::Node;

namespace {

constexpr Vec2 kC{0.5f, 0.5f};

// Builds row i under the panel and collects pointers to its controls in a RenwuZilei, which is
// returned by value. The captions start out empty and the pictures are only starting ones. Rows
// are 250 apart and 230 tall, so centres at 330, 80 and -170 leave gaps of 20.
TaskManager::RenwuZilei BuildRow(engine::GameObject& panel, TaskManager& mgr, int i) {
  TaskManager::RenwuZilei row;
  row.root =
      &ui_kit::Panel(panel, "Renwu" + std::to_string(i), kC, {0, 330 - 250.0f * i}, {900, 230}, "ui/card2")
           .game_object();
  auto& badge = ui_kit::Panel(*row.root, "Badge", {0, 0.5f}, {90, 0}, {130, 130}, "ui/tile").game_object();
  row.tubiao = &Image(badge, "Tubiao", "ui/coin", kC, {0, 0}, {90, 90});
  row.miaoshu = &Label(*row.root, "Miaoshu", "", 44, {0, 0.5f}, {370, 56}, {380, 60}, 3);
  row.miaoshu->align = engine::TextAlign::Left;
  row.jieduan = &Label(*row.root, "Jieduan", "", 32, {0, 0.5f}, {370, 8}, {380, 44}, 2);
  row.jieduan->align = engine::TextAlign::Left;
  row.jieduan->color = Color::hex(0x9FD8FF);
  // The bar's picture is 8 units smaller than the bar both ways, 372 by 22 against 380 by 30;
  // resize the two together.
  row.jindu =
      &ui_kit::Bar(*row.root, "Jindu",
                   ui_kit::BarPicture(panel.context(), Color::hex(0x8CF5A8), Color::hex(0x1FA45A), {372, 22}),
                   {0, 0.5f}, {370, -46}, {380, 30});
  row.jinduText = &Label(*row.root, "N", "", 30, {0, 0.5f}, {370, -88}, {380, 40}, 2);
  auto& reward = Node(*row.root, "Jiangli", kC, {250, 58}, {200, 70});
  row.rewardIcon = &Image(reward, "Icon", "ui/coin", kC, {-50, 0}, {60, 60});
  row.shuzhi = &Label(reward, "Shuzhi", "", 40, kC, {40, 0}, {130, 60}, 3);
  row.shuzhi->wrap = false;
  // Object names count from one, Get1 to Get3, while the row index stays zero-based. The address
  // of row.tishi goes in, so this call has to come before row is returned.
  auto& get = DailyClaimButton(*row.root, "Get" + std::to_string(i + 1), "Claim", "领取", {250, -40},
                               {220, 100}, &row.tishi);
  // Captures i by value and the manager by reference, but not row, which is a local that ends with
  // this call.
  get.on_click = [&mgr, i] { mgr.getBaoshi(i); };
  return row;
}

}  // namespace

void BuildTaskScreen(engine::GameObject& popups) {
  Popup p = MakePopup(popups, "TaskManager");
  auto& mgr = Attach<TaskManager>(p, UIBase::LayerType::Scale, false);
  auto& panel = ui_kit::Panel(*p.content, "Panel", kC, {0, 0}, {980, 1180}).game_object();
  DailyRibbon(panel, "StagedTasks", "每日任务", 590);
  // The slot in taskList and the index passed to getBaoshi come from the same i, so a claim button
  // always names its own row.
  for (int i = 0; i < 3; ++i) mgr.taskList[i] = BuildRow(panel, mgr, i);
  ui_kit::Button(panel, "Close", ui_kit::ButtonRole::Close, "I18n_Close", T("Close", "关闭"), kC, {0, -470},
                 {340, 120}, 56)
      .on_click = [&mgr] { mgr.closeButton(); };
  // Activated last, once taskList and the close handler are filled in.
  p.root->set_active(true);
}

}  // namespace screens
