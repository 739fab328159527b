// Layout of the popups: perk choice, level reward, revive, level cleared,
// and the two panels the current flow keeps hidden (result card, game-over countdown).
#include <string>

#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "flow/reset_game_plan.h"
#include "meta/jiangli_tanchuang_plan.h"
#include "meta/sw_buff2_jiemian.h"
#include "meta/sw_buff_manager.h"
#include "ui/menu_layer.h"
#include "ui/popup_frame.h"
#include "ui/progress_widgets.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"
#include "ui/ui_settle_panel.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::ButtonRole;
using ui_kit::Image;
using ui_kit::Label;
using ui_kit::Node;
// Builds popups that share one sequence: MakePopup gives a root and a content node, the content is
// filled, Attach adds the controlling component, and pointers to the changing texts and images are
// stored in it. Button handlers capture that component by reference, so Attach has to come before
// the buttons that use it. The roots of these popups are switched on as the last step. The settle
// and restart panels are put together by hand instead, and their roots are left switched off.
constexpr Vec2 kC{0.5f, 0.5f};

SwBuffManager& BuildPerkChoice(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "SwBuffManager");
  auto& head =
      Label(*p.content, "I18n_ChoosePerk", T("ChoosePerk", "选择强化"), 88, kC, {0, 600}, {1000, 120}, 5);
  head.color = Color::hex(0xFFFFFF);
  std::array<engine::GameObject*, 3> cards{};
  auto& mgr = Attach<SwBuffManager>(p, UIBase::LayerType::Scale, false);
  for (int i = 0; i < 3; ++i) {
    // Gives -345, 0 and 345. The cards are 330 wide, so 15 stays free between neighbours, and the
    // outer edges lie at 510 from the centre.
    float x = (i - 1) * 345.0f;
    auto& frame =
        ui_kit::Panel(*p.content, "Card" + std::to_string(i + 1), kC, {x, 90}, {330, 680}, "ui/card0");
    auto& card = frame.game_object();
    auto& button = card.add_component<engine::UiButton>();
    // The index is captured by value because the loop variable is gone by the time of a tap; the
    // manager is captured by reference. Index 0 calls select1, 1 calls select2 and 2 calls
    // select3.
    button.on_click = [&mgr, i] { i == 0 ? mgr.select1() : i == 1 ? mgr.select2() : mgr.select3(); };
    // Made before the icon at the same spot, so it lies behind it and, at 240 against 150, shows
    // 45 around the icon. It starts hidden.
    auto& burst = Image(card, "HljDa", "ui/perk_burst0", kC, {0, 205}, {240, 240});
    burst.raycast_target = false;
    burst.game_object().set_active(false);
    auto& icon = Image(card, "Icon", "ui/perk_icon0", kC, {0, 205}, {150, 150});
    auto& title = Label(card, "Biaoti", "", 52, kC, {0, 70}, {290, 80}, 3);
    title.wrap = false;
    auto& band = Image(card, "Img2", "ui/perk_band0", kC, {0, 24}, {200, 12});
    band.raycast_target = false;
    auto& desc = Label(card, "Miaoshu", "", 36, kC, {0, -135}, {280, 300}, 0);
    desc.style.size = 40;
    desc.style.bold = false;
    // Long descriptions are shrunk from 40 down to 26 at the least to fit the 280 by 300 area. Top
    // alignment keeps the first line at the same height on the three cards.
    desc.shrink_to_fit = true;
    desc.min_size = 26;
    desc.color = Color::hex(0xDCE6FF);
    desc.valign = engine::TextVAlign::Top;
    mgr.xuanzetuList[i] = &frame;
    mgr.imgList[i] = &icon;
    mgr.imgList2[i] = &band;
    mgr.hljDaList[i] = &burst;
    mgr.biaoti[i] = &title;
    mgr.miaoshu[i] = &desc;
    cards[i] = &card;
  }
  // Confirming is a separate step: a tap on a card calls its select method, and this button calls
  // ok.
  ui_kit::Button(*p.content, "Ok", ButtonRole::Primary, "I18n_Confirm", T("Confirm", "确定"), kC, {0, -420},
                 {480, 150}, 64)
      .on_click = [&mgr] { mgr.ok(); };
  p.root->set_active(true);
  return mgr;
}

// Shows the level's perks and two ways to claim the coins. The single and the tripled amount are
// separate labels, both starting at "0"; no multiplication happens here, so the manager has to
// write both of them.
JiangliTanchuangPlan& BuildRewardPopup(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "JiangliTanchuangPlan");
  auto& panel = ui_kit::Panel(*p.content, "Panel", kC, {0, -40}, {920, 1060}).game_object();
  // Centred on the panel's top edge, so half of its 170 height, 85, stands above the panel.
  auto& ribbon = Image(panel, "Ribbon", "ui/banner_guoguan", {0.5f, 1}, {0, 0}, {720, 170});
  ribbon.type = engine::UiImage::Type::Sliced;
  Label(ribbon.game_object(), "I18n_LevelReward", T("LevelReward", "关卡奖励"), 76, kC, {0, 6}, {640, 110}, 5)
      .style.outline_color = Color::hex(0x7A4A00);

  auto& perks =
      Label(panel, "I18n_PerksThisLevel", T("PerksThisLevel", "本关强化"), 40, kC, {0, 300}, {800, 60}, 2);
  perks.color = Color::hex(0x9FD8FF);
  auto& mgr = Attach<JiangliTanchuangPlan>(p, UIBase::LayerType::Scale, false);
  for (int i = 0; i < 2; ++i) {
    // Each perk row is placed around this x: the icon 110 to its left, the name 40 to its right.
    // For the first row that gives -310 and -160, for the second 90 and 240.
    float x = i == 0 ? -200.0f : 200.0f;
    mgr.buffShow[i] =
        &Image(panel, "BuffShow" + std::to_string(i), "ui/perk_icon0", kC, {x - 110, 205}, {96, 96});
    auto& name = Label(panel, "BuffName" + std::to_string(i), "", 40, kC, {x + 40, 205}, {220, 60}, 2);
    name.align = engine::TextAlign::Left;
    mgr.buffName[i] = &name;
  }
  Image(panel, "Coin", "ui/coin", kC, {-170, 40}, {140, 140});
  auto& amount = Label(panel, "Jinbi", "0", 120, kC, {70, 40}, {360, 150}, 6);
  amount.color = Color::hex(0xFFE27A);
  amount.style.outline_color = Color::hex(0x6A3A00);
  amount.align = engine::TextAlign::Left;
  mgr.jinbiWenben = &amount;

  // The tripled amount sits on a gold tab over its button.
  auto& triple = ui_kit::Panel(panel, "Triple", kC, {210, -175}, {300, 84}, "ui/bar_back").game_object();
  Image(triple, "Coin", "ui/coin", kC, {-95, 0}, {56, 56});
  auto& tripled = Label(triple, "JinbiX3", "0", 52, kC, {35, 0}, {190, 70}, 3);
  tripled.color = Color::hex(0xFFE27A);
  tripled.align = engine::TextAlign::Left;
  mgr.jinbiBeishuWenben = &tripled;

  ui_kit::Button(panel, "Claim", ButtonRole::Primary, "I18n_Claim", T("Claim", "领取"), kC, {-210, -320},
                 {390, 150}, 60)
      .on_click = [&mgr] { mgr.getJiangli(); };
  // Calls a different method from the plain claim button. The tab with the tripled amount and the
  // advert note share its x of 210, so the three have to move together.
  ui_kit::Button(panel, "ClaimX3", ButtonRole::Reward, "I18n_ClaimX3", T("ClaimX3", "三倍领取"), kC,
                 {210, -320}, {390, 150}, 60)
      .on_click = [&mgr] { mgr.getGuanggaojiangli(); };
  auto& ad = Label(panel, "I18n_WatchAd", T("WatchAd", "观看广告"), 32, kC, {210, -425}, {390, 50}, 2);
  ad.style.bold = false;
  ad.color = Color::hex(0xFFD54A);
  p.root->set_active(true);
  return mgr;
}

// Offers three ways on, each with its own method of ResetGamePlan: guanggaofuhuo for the super
// revive, resetGames for the plain revive and reStartGame for giving up. The buttons just forward
// the tap; what may be done is decided in that component.
ResetGamePlan& BuildRevivePanel(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "ResetGamePlan");
  auto& panel = ui_kit::Panel(*p.content, "Panel", kC, {0, -20}, {900, 1180}).game_object();
  auto& ribbon = Image(panel, "Ribbon", "ui/banner_disanbo", {0.5f, 1}, {0, 0}, {720, 170});
  ribbon.type = engine::UiImage::Type::Sliced;
  Label(ribbon.game_object(), "I18n_ShipDestroyed", T("ShipDestroyed", "飞船被击毁"), 68, kC, {0, 6},
        {640, 110}, 5);
  auto& question = Label(panel, "I18n_ContinueQuestion", T("ContinueQuestion", "是否继续？"), 56, kC,
                         {0, 370}, {800, 80}, 3);
  question.color = Color::hex(0xDCE6FF);

  Image(panel, "Skull", "ui/skull", kC, {0, 150}, {240, 240});

  auto& mgr = Attach<ResetGamePlan>(p, UIBase::LayerType::Scale, true);
  ui_kit::Button(panel, "SuperRevive", ButtonRole::Reward, "I18n_SuperRevive", T("SuperRevive", "超级复活"),
                 kC, {0, -90}, {640, 150}, 60)
      .on_click = [&mgr] { mgr.guanggaofuhuo(); };
  auto& hint = Label(panel, "I18n_SuperReviveHint", T("SuperReviveHint", "看广告复活，本关火力全开"), 32, kC,
                     {0, -200}, {800, 84}, 2);
  hint.style.bold = false;
  hint.color = Color::hex(0xFFD54A);
  ui_kit::Button(panel, "Revive", ButtonRole::Primary, "I18n_Revive", T("Revive", "复活"), kC, {0, -310},
                 {640, 140}, 60)
      .on_click = [&mgr] { mgr.resetGames(); };
  ui_kit::Button(panel, "GiveUp", ButtonRole::Close, "I18n_GiveUp", T("GiveUp", "放弃"), kC, {0, -470},
                 {420, 110}, 48)
      .on_click = [&mgr] { mgr.reStartGame(); };
  p.root->set_active(true);
  return mgr;
}

SwBuff2Jiemian& BuildPowerUpChooser(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "SwBuff2Jiemian");
  Label(*p.content, "I18n_ChoosePowerUp", T("ChoosePowerUp", "选择道具"), 88, kC, {0, 420}, {1000, 120}, 5);
  auto& mgr = Attach<SwBuff2Jiemian>(p, UIBase::LayerType::Scale, true);
  // Here the index and the number in the picture's name agree, from prop0 to prop8, unlike the
  // HUD's hljList.
  for (int i = 0; i < 9; ++i) mgr.buffList[i] = "ui/prop" + std::to_string(i);
  for (int i = 0; i < 2; ++i) {
    auto& card = ui_kit::Panel(*p.content, "Buff" + std::to_string(i + 1), kC,
                               {i == 0 ? -250.0f : 250.0f, 40}, {440, 560}, "ui/card1")
                     .game_object();
    // The index is copied into the handler, so each card keeps its own choice. The same index
    // decides below whether the icon and name go to muju1 and name1 or to muju2 and name2.
    card.add_component<engine::UiButton>().on_click = [&mgr, i] { i == 0 ? mgr.swBuff1() : mgr.swBuff2(); };
    auto& icon = Image(card, "Muju", "ui/prop0", kC, {0, 80}, {220, 220});
    auto& name = Label(card, "Name", "", 52, kC, {0, -110}, {400, 80}, 3);
    name.wrap = false;
    // Filled in once, from the value chixuTime has right after Attach; a later change of it does
    // not reach this label. The cast drops the fraction, so 10.9 would read as 10.
    std::string seconds = T("SecondsLeft", "{0}秒");
    // A translation without the marker is left as it is and shows no number, whereas the level
    // badge appends its number in that case.
    if (auto at = seconds.find("{0}"); at != std::string::npos)
      seconds.replace(at, 3, std::to_string(static_cast<int>(mgr.chixuTime)));
    auto& time = Label(card, "Time", seconds, 40, kC, {0, -190}, {400, 60}, 2);
    time.color = Color::hex(0xFFD54A);
    (i == 0 ? mgr.muju1 : mgr.muju2) = &icon;
    (i == 0 ? mgr.name1 : mgr.name2) = &name;
  }
  p.root->set_active(true);
  return mgr;
}

// Has a ribbon and no button, so the player cannot dismiss it from its own content; closing it is
// up to the component or its caller.
Win& BuildWin(engine::GameObject& canvas) {
  Popup p = MakePopup(canvas, "Win", false);
  auto& ribbon = Image(*p.content, "Ribbon", "ui/banner_guoguan", kC, {0, 300}, {820, 200});
  ribbon.type = engine::UiImage::Type::Sliced;
  Label(ribbon.game_object(), "I18n_Victory", T("Victory", "胜利"), 96, kC, {0, 8}, {740, 130}, 6)
      .style.outline_color = Color::hex(0x7A4A00);
  auto& win = Attach<Win>(p, UIBase::LayerType::Scale, false);
  p.root->set_active(true);
  return win;
}

// Made without MakePopup, so it has no backdrop or content node from there. The root is switched
// on once after the wiring and off again, and whoever shows the panel has to activate the root
// itself.
UISettlePanel& BuildSettlePanel(engine::GameObject& canvas) {
  auto& root = ui_kit::Fill(canvas, "UISettlePanel");
  root.set_active(false);
  auto& card = ui_kit::Panel(root, "ResultBg", kC, {0, 0}, {860, 900}).game_object();
  Label(card, "I18n_Results", T("Results", "结算"), 72, {0.5f, 1}, {0, -90}, {760, 100}, 4);
  auto& coin = Image(card, "Coin", "ui/coin", kC, {0, 150}, {160, 160});
  auto& amount = Label(card, "Coins", "0", 96, kC, {0, -20}, {600, 120}, 5);
  auto& tip = Label(card, "TipText", "", 36, kC, {0, -170}, {760, 120}, 0);
  tip.style.bold = false;
  // Gets no handler here; the panel receives the button as getAwardBtn instead.
  auto& button = ui_kit::Button(card, "GetAward", ButtonRole::Primary, "I18n_GetReward",
                                T("GetReward", "领取奖励"), kC, {0, -330}, {460, 140}, 56);
  auto& panel = root.add_component<UISettlePanel>();
  panel._resultBg = &card;
  panel.coinImage = &coin;
  panel._coinSheets = {"ui/coin"};
  panel._coinText = &amount;
  panel._tipText = &tip;
  panel.getAwardBtn = &button;
  root.set_active(true);
  root.set_active(false);
  return panel;
}

// Leaves the root off and the group's alpha at 0, so showing the panel takes both: an active root
// and a raised alpha. AdBtn is a bare node that marks a place and a size.
UIRestartPanel& BuildRestartPanel(engine::GameObject& canvas) {
  auto& root = ui_kit::Fill(canvas, "UIRestartPanel");
  root.set_active(false);
  auto& group = root.add_component<engine::UiGroup>();
  group.alpha = 0;
  auto& text = Label(root, "LeftTime", "0", 96, kC, {0, 300}, {300, 130}, 5);
  auto& ad = Node(root, "AdBtn", kC, {0, 100}, {400, 140});
  auto& panel = root.add_component<UIRestartPanel>();
  panel._leftTimeText = &text;
  panel._adBtn = &ad;
  panel.canvasGroup = &group;
  return panel;
}

}  // namespace screens
