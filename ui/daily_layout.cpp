/*
 * Holds pieces for the daily screens and builds those screens one after another on the popup
 * canvas. Most pieces hand back what they created, leaving it to the caller to fill in amounts,
 * set click handlers and switch marks.
 */
#include "ui/daily_layout.h"

#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "ui/main_button.h"
#include "ui/screen_builders.h"
#include "ui/screen_builders_daily.h"
#include "ui/ui_kit.h"

namespace screens {

void DailyRibbon(engine::GameObject& panel, const std::string& key, const std::string& fallback, float top) {
  auto& ribbon = ui_kit::Image(panel, "Ribbon", "ui/banner_guoguan", {0.5f, 0.5f}, {0, top}, {640, 150});
  ribbon.type = engine::UiImage::Type::Sliced;
  ui_kit::Label(ribbon.game_object(), "I18n_" + key, T(key, fallback), 68, {0.5f, 0.5f}, {0, 6}, {560, 100},
                5)
      .style.outline_color = engine::Color::hex(0x7A4A00);
}

RewardCardParts RewardCard(engine::GameObject& content, const std::string& icon) {
  constexpr engine::Vec2 kC{0.5f, 0.5f};
  auto& card = ui_kit::Panel(content, "Panel", kC, {0, 0}, {640, 560}).game_object();
  // 280 is half the card's height of 560, which centres the ribbon on the top edge.
  DailyRibbon(card, "Reward", "奖励", 280);
  RewardCardParts parts{};
  parts.icon = &ui_kit::Image(card, "Icon", icon, kC, {0, 60}, {170, 170});
  parts.amount = &ui_kit::Label(card, "Shuliang", "X 1", 64, kC, {0, -70}, {400, 90}, 4);
  parts.ok = &ui_kit::Button(card, "Ok", ui_kit::ButtonRole::Primary, "I18n_Confirm", T("Confirm", "确定"),
                             kC, {0, -190}, {360, 120}, 56);
  return parts;
}

engine::GameObject& ClaimMark(engine::GameObject& owner) {
  auto& mark =
      ui_kit::Image(owner, "Tishi", "ui/dot", {1, 1}, {-10, -10}, {44, 44}, engine::Color::hex(0xFF3B3B));
  mark.raycast_target = false;
  // Starts hidden, so the mark shows nothing until its holder switches it on.
  mark.game_object().set_active(false);
  return mark.game_object();
}

// The mark argument must not be null, as the new mark's address is stored through it
// unconditionally.
engine::UiButton& DailyClaimButton(engine::GameObject& parent, const std::string& name,
                                   const std::string& key, const std::string& fallback, engine::Vec2 at,
                                   engine::Vec2 size, engine::GameObject** mark) {
  auto& button = ui_kit::Button(parent, name, ui_kit::ButtonRole::Primary, "I18n_" + key, T(key, fallback),
                                {0.5f, 0.5f}, at, size, size.y * 0.42f);
  engine::GameObject& face = *button.game_object().children().front();
  *mark = &ClaimMark(face);
  // MainMark gets the same object that the caller receives, so showing or hiding the mark also
  // changes this condition. The component is used unchecked: a Primary button has to carry one.
  button.game_object().get_component<ui_kit::MainMark>()->only_while = *mark;
  return button;
}

void BuildDailyScreens(engine::GameObject& popups) {
  BuildDailyScreen(popups);
  BuildWheelScreen(popups);
  BuildTaskScreen(popups);
  BuildLotteryScreen(popups);
}

}  // namespace screens
