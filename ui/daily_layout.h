// Pieces the daily features' screens share: a ribbon heading and a claim button that carries
// a mark ("Tishi") while there is something to claim, the mark the player and the bot look for.
#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace screens {

void DailyRibbon(engine::GameObject& panel, const std::string& key, const std::string& fallback, float top);
engine::UiButton& DailyClaimButton(engine::GameObject& parent, const std::string& name,
                                   const std::string& key, const std::string& fallback, engine::Vec2 at,
                                   engine::Vec2 size, engine::GameObject** mark);
// The card of a reward popup: a ribbon, a large icon, the amount and a confirm button.
struct RewardCardParts {
  engine::UiImage* icon;
  engine::UiText* amount;
  engine::UiButton* ok;
};
RewardCardParts RewardCard(engine::GameObject& content, const std::string& icon);

// The mark alone, at the top-right corner of `owner`.
engine::GameObject& ClaimMark(engine::GameObject& owner);

void BuildDailyScreen(engine::GameObject& popups);
void BuildTaskScreen(engine::GameObject& popups);
void BuildWheelScreen(engine::GameObject& popups);
void BuildLotteryScreen(engine::GameObject& popups);

}  // namespace screens
