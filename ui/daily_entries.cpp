// The title's buttons to the daily features and the diamond balance. Each button wears a
// mark while its screen has something to claim, so a player sees where rewards wait.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "foundation/mono.h"
#include "meta/meiri_choujaing_jiemian.h"
#include "meta/qiandao_manager.h"
#include "meta/task_manager.h"
#include "meta/zhuanpan_contorl.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "ui/daily_layout.h"
#include "ui/menu_layer.h"
#include "ui/screen_builders.h"
#include "ui/screen_builders_daily.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Vec2 kC{0.5f, 0.5f};

// Keeps the marks current, and runs the lottery's check the first time the menu shows in a
// launch (the title is where the player first looks).
struct EntryMarks final : public Mono {
  // Pairs a mark with the test that decides whether it shows. The object is a plain pointer, so it
  // must stay alive while this component gets frames.
  struct Mark {
    engine::GameObject* object;
    std::function<bool()> shown;
  };
  std::vector<Mark> marks;
  bool checked = false;
  // The tests run on every frame, so they should stay cheap, and a mark goes out by itself once
  // its test turns false. The flag is set before the lottery check, so each component makes that
  // check at most once.
  void on_frame() override {
    for (const Mark& m : marks) m.object->set_active(m.shown());
    if (checked) return;
    checked = true;
    PlayerMsgData::isTanchuChoujiang();
  }
};

// Returns the button's hidden claim mark, not the button, because the caller has to pair the mark
// with a test. Icon and mark hang on the button's first child, which ui_kit::Button must have
// created.
engine::GameObject& Entry(engine::GameObject& layer, const std::string& name, const std::string& icon,
                          const std::string& key, const std::string& fallback, Vec2 at,
                          std::function<void()> open) {
  auto& button = ui_kit::Button(layer, name, ui_kit::ButtonRole::Secondary, "I18n_" + key, T(key, fallback),
                                kC, at, {200, 130}, 34);
  engine::GameObject& face = *button.game_object().children().front();
  if (engine::UiText* label = ui_kit::ButtonLabel(button)) {
    // The text moves to a strip along the bottom edge, leaving the upper part of the face to the
    // icon.
    auto* rt = label->game_object().get_component<engine::RectTransform>();
    rt->set_anchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->anchored_position = {0, 8};
    rt->size_delta = {-20, 46};
  }
  ui_kit::Image(face, "Icon", icon, {0.5f, 1}, {0, -40}, {64, 64}).raycast_target = false;
  button.on_click = [open = std::move(open)] {
    ui_kit::PlayClick();
    open();
  };
  // The weapon panel rises over this part of the title.
  if (ShowAndHideWepenManager::instance)
    ShowAndHideWepenManager::instance->hideWhileOpen.push_back(&button.game_object());
  return ClaimMark(face);
}

}  // namespace

void BuildDailyEntries(engine::GameObject& title_canvas) {
  engine::GameObject& layer = JianCeManager::instance && JianCeManager::instance->jiance
                                  ? *JianCeManager::instance->jiance
                                  : title_canvas;
  const bool was_active = layer.active_self();

  auto& box = ui_kit::Panel(layer, "TitleZhuanshi", kC, {300, 750}, {330, 100}).game_object();
  box.get_component<engine::UiImage>()->raycast_target = false;
  ui_kit::Image(box, "Icon", "ui/diamond", {0, 0.5f}, {58, 0}, {68, 68});
  auto& count = ui_kit::Label(box, "Text", "0", 56, {0, 0.5f}, {205, 0}, {210, 80}, 3);
  count.align = engine::TextAlign::Left;
  count.wrap = false;
  // Hands the label over as the diamond text. If PlayerMsgData does not exist yet, the label stays
  // unlinked and nothing here changes its 0.
  if (PlayerMsgData::instance) PlayerMsgData::instance->zhuanshiText = &count;

  auto& marks = layer.add_component<EntryMarks>();
  marks.marks.push_back({&Entry(layer, "DailyButton", "ui/diamond", "DailySignIn", "每日签到", {-410, -360},
                                [] {
                                  // The manager is looked up at the press and not captured, so its
                                  // screen may be built after this button. Until then a press only
                                  // plays the click.
                                  if (QiandaoManager::instance) QiandaoManager::instance->OpenLayer();
                                }),
                         [] { return QiandaoManager::AnythingToClaim(); }});

  // This mark follows a flag in the saved data, while the other two ask their managers through
  // static calls.
  marks.marks.push_back({&Entry(layer, "WheelButton", "ui/coin", "Wheel", "幸运转盘", {410, -360},
                                [] {
                                  if (ZhuanpanContorl::instance) ZhuanpanContorl::instance->OpenLayer();
                                }),
                         [] { return PlayerDataManager::Instance().Data.isMianfei; }});

  // Sits 150 below the sign-in button; at 130 high each, that leaves a gap of 20.
  marks.marks.push_back({&Entry(layer, "TaskButton", "ui/bolt", "Tasks", "任务", {-410, -510},
                                [] {
                                  if (TaskManager::instance) TaskManager::instance->OpenLayer();
                                }),
                         [] { return TaskManager::AnythingToClaim(); }});

  // Switches the layer on and then back to its state on entry, so a menu hidden before the call
  // ends up hidden again.
  layer.set_active(true);
  layer.set_active(was_active);
}

}  // namespace screens
