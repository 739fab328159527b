// The title's way into the shop: a weapons button showing the weapon on the ship (with a hint
// when something in the panel is affordable) and today's try-out offer.
#include <cmath>

#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/shop_manager.h"
#include "save/player_data_manager.h"
#include "save/player_msg_data.h"
#include "save/yindao_data_manager.h"
#include "ui/screen_builders.h"
#include "ui/shop_screens.h"
#include "ui/show_and_hide_wepen_manager.h"
#include "ui/ui_kit.h"
#include "ui/weapon_pictures.h"

namespace screens {
namespace {

constexpr engine::Vec2 kC{0.5f, 0.5f};

void Show(engine::GameObject* o, bool on) {
  // Runs from on_frame, so the active flag is written only when it has to change.
  if (o && o->active_self() != on) o->set_active(on);
}

// What a glance at the title tells: a weapon or a weapon upgrade can be afforded, a try is free.
struct ShopHints : engine::Component {
  engine::GameObject* weapons = nullptr;
  engine::GameObject* free = nullptr;
  void on_frame() override {
    const PlayerSave& r = PlayerDataManager::Instance().Data;
    bool affordable = false;
    // A slot not yet marked isjiesuo lights the hint once zhuanshi covers its price rounded to a
    // whole number: a price of 99.6 needs 100.
    for (const FuwuqiBean& s : r.fuwuqiList)
      if (!s.isjiesuo && r.zhuanshi >= std::lround(s.jiage)) affordable = true;
    // Slot 0 is left out because the weapon panel sells no upgrades for it; the upper bound keeps
    // the saved index inside the list.
    if (r.currFuwuqi > 0 && r.currFuwuqi < static_cast<int>(r.fuwuqiList.size())) {
      const FuwuqiBean& s = r.fuwuqiList[static_cast<std::size_t>(r.currFuwuqi)];
      // The two upgrades are priced from their own levels, and coins for either one are enough.
      if (r.jinbi >= UpgradePrice(s.atkLv) || r.jinbi >= UpgradePrice(s.sheshuLv)) affordable = true;
    }
    Show(weapons, affordable);
    // The free mark stays up until the save records isClickShiyong.
    Show(free, !YindaoDataManager::Instance().Data.isClickShiyong);
  }
};

// The arrow starts hidden and leaves its visibility to ShopHints. It takes no raycasts, so a tap
// on it still reaches the button.
engine::GameObject& HintArrow(engine::GameObject& face) {
  auto& hint = ui_kit::Image(face, "Tishi", "ui/arrow_up", {1, 1}, {-14, -6}, {56, 56});
  hint.raycast_target = false;
  hint.game_object().set_active(false);
  return hint.game_object();
}

}  // namespace

// Builds both buttons and passes their icons on. The click handlers look up the manager instance
// at press time, so the managers may be created after the buttons; a press without one just plays
// the click.
void BuildShopEntry(engine::GameObject& layer) {
  auto& weapons = ui_kit::Button(layer, "WeaponsButton", ui_kit::ButtonRole::Secondary, "I18n_Weapons",
                                 T("Weapons", "武器"), kC, {-260, -850}, {420, 130}, 52);
  engine::GameObject& wface = *weapons.game_object().children().front();
  // The label gives up 150 units of width and moves 50 to the right, which leaves room for the
  // 96-unit icon; the try-out button below uses the same numbers.
  if (auto* label = ui_kit::ButtonLabel(weapons))
    label->game_object().get_component<engine::RectTransform>()->size_delta = {-150, -10};
  if (auto* rt = ui_kit::ButtonLabel(weapons)->game_object().get_component<engine::RectTransform>())
    rt->anchored_position = {50, 0};
  // Icon 0 is just the starting picture; the image is handed to PlayerMsgData at the end of this
  // function.
  auto& ship_icon = ui_kit::Image(wface, "Zhujitu", weapon_pictures::Icon(0), {0, 0.5f}, {70, 0}, {96, 96});
  ship_icon.raycast_target = false;
  weapons.on_click = [] {
    ui_kit::PlayClick();
    if (ShowAndHideWepenManager::instance) ShowAndHideWepenManager::instance->showOrHidePlan();
  };

  auto& trial = ui_kit::Button(layer, "ShiyongButton", ui_kit::ButtonRole::Reward, "I18n_TryOut",
                               T("TryOut", "试用"), kC, {260, -850}, {420, 130}, 52);
  engine::GameObject& tface = *trial.game_object().children().front();
  if (auto* rt = ui_kit::ButtonLabel(trial)->game_object().get_component<engine::RectTransform>()) {
    rt->size_delta = {-150, -10};
    rt->anchored_position = {50, 0};
  }
  // The offer slot is read once, while the button is being built.
  auto& offer_icon = ui_kit::Image(tface, "Zhujiemian", weapon_pictures::Icon(ShopManager::OfferSlot()),
                                   {0, 0.5f}, {70, 0}, {96, 96});
  offer_icon.raycast_target = false;
  trial.on_click = [] {
    ui_kit::PlayClick();
    if (ShiyongTanchuangManager::instance) ShiyongTanchuangManager::instance->OpenLayer();
  };

  // The component sits on the layer and not on the marks it switches, so hiding a mark does not
  // stop the check that shows it again.
  auto& hints = layer.add_component<ShopHints>();
  hints.weapons = &HintArrow(wface);
  auto& free = ui_kit::Image(tface, "Mianfei", weapon_pictures::kFreeMark, {1, 1}, {-14, -6}, {56, 56});
  free.raycast_target = false;
  hints.free = &free.game_object();

  // The icon is handed over only if PlayerMsgData already exists at this point, so that component
  // has to be created before this layer is built.
  if (PlayerMsgData::instance) PlayerMsgData::instance->shipImg = &ship_icon;
  // The offer's icon belongs to the try-out component, built with the shop.
  if (ShiyongJaince::instance) ShiyongJaince::instance->zhujiemian = &offer_icon;
}

}  // namespace screens
