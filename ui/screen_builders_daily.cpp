// The daily screen: a ribbon, the five-day calendar with its bar and the 35-day track, the
// kill bounty, the activity rows and a close button; and the popup that pays a diamond reward.
#include "ui/screen_builders_daily.h"

#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/qiandao_jiesuan_jiemian.h"
#include "meta/qiandao_manager.h"
#include "ui/daily_layout.h"
#include "ui/popup_frame.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::ButtonRole;
using ui_kit::Image;
using ui_kit::Label;
using ui_kit::Node;

namespace {

// Builds the daily screen and the popup that pays out its diamonds. The manager component is
// attached before the sections are laid out, because the section builders store pointers to their
// labels, bars and marks in it, and their buttons call back into it through a captured reference.
// After the build, the manager reaches the widgets through those pointers, and the player reaches
// the manager through the click handlers. Both popups are activated last, when the wiring is
// complete.
constexpr Vec2 kC{0.5f, 0.5f};

// The sections are placed by hand from the panel's centre and nearly touch: the calendar's cells
// and claim button end at y 250, the track at 170, and the seven-day strip starts at 167. A height
// changed here has to be matched in the sections below.
void BuildCalendar(engine::GameObject& panel, QiandaoManager& mgr) {
  auto& row = Node(panel, "Calendar", kC, {0, 530}, {900, 220});
  // Index k ties a cell to the manager: slot k of both lists belongs to cell k. The offset (k - 2)
  // * 176 centres the row, giving x = -352, -176, 0, 176 and 352, with 16 units between cells 160
  // wide.
  for (int k = 0; k < 5; ++k) {
    auto& cell =
        ui_kit::Panel(row, "Cell" + std::to_string(k), kC, {(k - 2) * 176.0f, 0}, {160, 200}, "ui/card2")
            .game_object();
    auto& day = Label(cell, "Tian", "", 40, kC, {0, 60}, {140, 56}, 3);
    day.wrap = false;
    mgr.tianHuoyueList[k] = &day;
    Image(cell, "Diamond", "ui/diamond", kC, {0, -6}, {72, 72});
    // A fixed text: the manager gets no pointer to it, so a different amount has to be edited
    // here.
    Label(cell, "N", "X 1", 36, kC, {0, -66}, {140, 48}, 3).color = Color::hex(0x9FF3FF);
    // Created after the day, icon and amount so that it draws over them. The claimed caption is
    // its child, so the manager shows or hides both by switching this one object.
    auto& mask = Image(cell, "Zhezhao", "ui/panel", kC, {0, 0}, {160, 200}, Color::hex(0x050816, 0.7f));
    mask.type = engine::UiImage::Type::Sliced;
    mask.raycast_target = false;
    Label(mask.game_object(), "I18n_Claimed", T("Claimed", "已领取"), 36, kC, {0, 0}, {150, 60}, 3).color =
        Color::hex(0xB8FFB0);
    mgr.zhezhaoGet[k] = &mask.game_object();
  }
  // The fill picture is 8 units smaller than the bar both ways (872 x 22 in 880 x 30), which
  // leaves a rim of 4 around a centred fill. The other bars of this screen keep the same
  // difference, so the two sizes change together.
  mgr.qiandaoRi =
      &ui_kit::Bar(panel, "QiandaoRi",
                   ui_kit::BarPicture(panel.context(), Color::hex(0x9FF3FF), Color::hex(0x3FB8E8), {872, 22}),
                   kC, {0, 400}, {880, 30});
  auto& claim =
      DailyClaimButton(panel, "QiandaoClaim", "SignIn", "签到", {0, 310}, {420, 120}, &mgr.qiandaoTishi);
  claim.on_click = [&mgr] { mgr.PlayerAdqiandaoRi(); };

  auto& track = Node(panel, "Track", kC, {0, 200}, {900, 60});
  Label(track, "I18n_Track35", T("Track35", "累计签到"), 36, {0, 0.5f}, {110, 0}, {220, 50}, 2).color =
      Color::hex(0xC9D6FF);
  mgr.qiandaoZhou =
      &ui_kit::Bar(track, "QiandaoZhou",
                   ui_kit::BarPicture(panel.context(), Color::hex(0xFFD54A), Color::hex(0xF2A900), {472, 22}),
                   kC, {40, 0}, {480, 30});
  mgr.zhouText = &Label(track, "Zhou", "0/35", 36, {1, 0.5f}, {-70, 0}, {140, 50}, 2);
}

void BuildBounty(engine::GameObject& panel, QiandaoManager& mgr) {
  auto& box = ui_kit::Panel(panel, "Xuanshang", kC, {0, -85}, {900, 280}, "ui/card1").game_object();
  Label(box, "I18n_Bounty", T("Bounty", "今日悬赏"), 44, {0, 1}, {180, -48}, {300, 56}, 3).color =
      Color::hex(0xFFD54A);
  mgr.xuanshangImg = &Image(box, "Bingdu", "ui/skull", {0, 0.5f}, {120, -20}, {150, 150});
  mgr.jinduTxt = &Label(box, "Jindu", "", 40, kC, {-20, 20}, {380, 56}, 3);
  mgr.jishaJindu =
      &ui_kit::Bar(box, "JishaJindu",
                   ui_kit::BarPicture(panel.context(), Color::hex(0xFF8A80), Color::hex(0xE53935), {352, 22}),
                   kC, {-20, -40}, {360, 30});
  auto& reward = Node(box, "Jiangli", kC, {-20, -96}, {200, 56});
  Image(reward, "Diamond", "ui/diamond", kC, {-40, 0}, {52, 52});
  mgr.jiangliCout = &Label(reward, "N", "X 0", 38, kC, {40, 0}, {110, 50}, 3);
  auto& claim =
      DailyClaimButton(box, "XuanshangClaim", "Claim", "领取", {310, -20}, {230, 120}, &mgr.xuanshangTishi);
  claim.on_click = [&mgr] { mgr.PlayerAdXuanshang(); };
}

void BuildSevenDay(engine::GameObject& panel, QiandaoManager& mgr) {
  auto& strip = ui_kit::Panel(panel, "Qiandao7", kC, {0, 112}, {900, 110}, "ui/card2").game_object();
  mgr.signDay = &Label(strip, "Tian", "", 38, {0, 0.5f}, {160, 0}, {280, 56}, 3);
  mgr.signDay->align = engine::TextAlign::Left;
  mgr.signDay->color = Color::hex(0xFFD54A);
  auto& reward = Node(strip, "Jiangli", kC, {10, 0}, {240, 60});
  mgr.signIcon = &Image(reward, "Icon", "ui/coin", kC, {-90, 0}, {52, 52});
  // Left-aligned beside the icon, so a longer reward text grows away from it instead of spreading
  // over it from the middle.
  mgr.signReward = &Label(reward, "N", "", 34, {0, 0.5f}, {150, 0}, {190, 56}, 3);
  mgr.signReward->align = engine::TextAlign::Left;
  auto& claim = DailyClaimButton(strip, "GiftClaim", "Claim", "领取", {245, 0}, {150, 80}, &mgr.signTishi);
  claim.on_click = [&mgr] { mgr.qiandao(); };
  // Has its own handler, apart from the plain claim. That button covers x 170 to 320 and this one
  // 330 to 426, so neither can be widened by more than a few units.
  ui_kit::Button(strip, "GiftX2", ButtonRole::Reward, "I18n_ClaimX2", T("ClaimX2", "双倍"), kC, {378, 0},
                 {96, 80}, 34)
      .on_click = [&mgr] { mgr.qiandaoGuanggao(); };
}

void BuildTasks(engine::GameObject& panel, QiandaoManager& mgr) {
  Label(panel, "I18n_ActivityTasks", T("ActivityTasks", "活跃任务"), 44, kC, {0, -255}, {600, 56}, 3).color =
      Color::hex(0x9FD8FF);
  // The rows sit at y = -330, -430, -530 and -630, and at 92 high leave 8 units between them. A
  // fifth at -730 would run into the close button, whose top edge is at -715.
  for (int i = 0; i < 4; ++i) {
    QiandaoManager::TaskListZilei row;
    row.root =
        &ui_kit::Panel(panel, "Renwu" + std::to_string(i), kC, {0, -330 - 100.0f * i}, {900, 92}, "ui/card2")
             .game_object();
    row.title = &Label(*row.root, "Biaoti", "", 36, {0, 0.5f}, {160, 14}, {290, 50}, 2);
    row.title->align = engine::TextAlign::Left;
    row.bar = &ui_kit::Bar(
        *row.root, "Jindu",
        ui_kit::BarPicture(panel.context(), Color::hex(0x8CF5A8), Color::hex(0x1FA45A), {272, 16}), {0, 0.5f},
        {155, -26}, {280, 24});
    row.jindu = &Label(*row.root, "N", "", 32, kC, {30, 0}, {160, 50}, 2);
    auto& reward = Node(*row.root, "Jiangli", kC, {160, 0}, {130, 56});
    Image(reward, "Diamond", "ui/diamond", kC, {-30, 0}, {48, 48});
    Label(reward, "N", "X 1", 32, kC, {30, 0}, {70, 48}, 2);
    // The helper fills row.tishi through the address passed last, so this call has to come before
    // the row is copied into the list.
    auto& get = DailyClaimButton(*row.root, "TaskGet" + std::to_string(i + 1), "Claim", "领取", {330, 0},
                                 {180, 80}, &row.tishi);
    // Captured by value because the click comes after the loop has ended. The index matches the
    // row's place in taskList as long as that list is empty when the builder runs.
    get.on_click = [&mgr, i] { mgr.clickGet(i); };
    // Copies the row, so its pointers must all be set by now; a field set on the local row
    // afterwards would not reach the manager.
    mgr.taskList.push_back(row);
  }
}

}  // namespace

void BuildDailyScreen(engine::GameObject& popups) {
  Popup p = MakePopup(popups, "QiandaoManager");
  auto& mgr = Attach<QiandaoManager>(p, UIBase::LayerType::Scale, false);
  auto& panel = ui_kit::Panel(*p.content, "Panel", kC, {0, -50}, {980, 1640}).game_object();
  DailyRibbon(panel, "DailySignIn", "每日签到", 770);
  BuildCalendar(panel, mgr);
  BuildSevenDay(panel, mgr);
  BuildBounty(panel, mgr);
  BuildTasks(panel, mgr);
  ui_kit::Button(panel, "Close", ButtonRole::Close, "I18n_Close", T("Close", "关闭"), kC, {0, -775},
                 {360, 120}, 56)
      .on_click = [&mgr] { mgr.closUpdate(); };

  Popup r = MakePopup(popups, "QiandaoJiesuanJiemian");
  auto& pay = Attach<QiandaoJiesuanJiemian>(r, UIBase::LayerType::Scale, false);
  // Just the amount label is kept from the card; the icon stays the diamond given here.
  const RewardCardParts card = RewardCard(*r.content, "ui/diamond");
  pay.shuliang = card.amount;
  pay.shuliang->color = Color::hex(0x9FF3FF);
  card.ok->on_click = [&pay] { pay.setDatas(); };
  // Activated after the references and handlers are set, so code that runs on activation finds
  // them filled.
  p.root->set_active(true);
  r.root->set_active(true);
}

}  // namespace screens
