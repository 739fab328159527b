// The daily lottery: a glowing prize box, the draws left, a draw button and a close button;
// and the result popup with its icon and amount.
#include <string>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/meiri_choujaing_jiemian.h"
#include "ui/daily_layout.h"
#include "ui/popup_frame.h"
#include "ui/screen_builders.h"
#include "ui/ui_kit.h"

namespace screens {

using engine::Color;
using engine::Vec2;
using ui_kit::Image;
using ui_kit::Label;
namespace art = engine::art;

namespace {

// Builds the lottery screen and its result popup, drawing the gift box picture in code first so
// that the screen can use it by name. The draw button starts the draw on the lottery manager,
// which holds the box object, the label of draws left and the button's mark. The result popup has
// its own component, holding the card's icon and amount.
constexpr Vec2 kC{0.5f, 0.5f};

void RegisterBoxPicture(engine::Context& context) {
  engine::PictureBook& book = engine::PictureBook::of(context);
  // Keeps a picture already registered under this name, so building the screen again does not add
  // it twice.
  if (book.has("ui/gift")) return;
  // The painter captures nothing, so it can run after this function has returned. Here y grows
  // downward, unlike in the screen layout: the bow at 56 is above the lid at 72, and the body ends
  // at 232. Shapes are painted back to front, so their order decides what covers what.
  book.add("ui/gift", {256, 256}, [](art::Image& img) {
    art::glow(img, art::circle({128, 140}, 96), 24, Color::hex(0xFFD54A, 0.35f));
    auto box = art::rounded_rect({40, 104}, {216, 232}, 18);
    art::shadow(img, box, {0, 8}, 10, Color{0, 0, 0, 0.4f});
    art::fill(img, box,
              art::Paint::linear({128, 104}, Color::hex(0xFF6B9A), {128, 232}, Color::hex(0xC2185B)));
    // Reaches 12 units past the body on both sides and overlaps its top by 12 (104 to 116), so no
    // gap shows between them.
    auto lid = art::rounded_rect({28, 72}, {228, 116}, 14);
    art::fill(img, lid,
              art::Paint::linear({128, 72}, Color::hex(0xFF8FB3), {128, 116}, Color::hex(0xD81B60)));
    art::fill(img, art::rounded_rect({112, 72}, {144, 232}, 4),
              art::Paint::linear({128, 72}, Color::hex(0xFFE27A), {128, 232}, Color::hex(0xF2A900)));
    art::fill(img, art::ellipse({96, 56}, {34, 22}), art::Paint::solid(Color::hex(0xFFD54A)));
    art::fill(img, art::ellipse({160, 56}, {34, 22}), art::Paint::solid(Color::hex(0xFFD54A)));
    art::fill(img, art::circle({128, 66}, 14), art::Paint::solid(Color::hex(0xF2A900)));
  });
}

}  // namespace

void BuildLotteryScreen(engine::GameObject& popups) {
  RegisterBoxPicture(popups.context());
  Popup p = MakePopup(popups, "MeiriChoujaingJiemian");
  auto& mgr = Attach<MeiriChoujaingJiemian>(p, UIBase::LayerType::Scale, false);
  auto& panel = ui_kit::Panel(*p.content, "Panel", kC, {0, 0}, {860, 1000}).game_object();
  DailyRibbon(panel, "DailyLottery", "每日抽奖", 490);
  // Created before the gift so that it lies behind it, and it takes no touches.
  Image(panel, "Rays", "ui/rays", kC, {0, 120}, {620, 620}, Color{1, 1, 1, 0.35f}).raycast_target = false;
  mgr.an = &Image(panel, "Gift", "ui/gift", kC, {0, 120}, {380, 380}).game_object();
  mgr.jihuiText = &Label(panel, "Jihui", "2/2", 48, kC, {0, -150}, {300, 70}, 3);
  mgr.jihuiText->color = Color::hex(0xFFD54A);
  auto& draw = DailyClaimButton(panel, "Draw", "Draw", "抽奖", {0, -270}, {420, 140}, &mgr.tishi);
  draw.on_click = [&mgr] { mgr.startRot(); };
  ui_kit::Button(panel, "Close", ui_kit::ButtonRole::Close, "I18n_Close", T("Close", "关闭"), kC, {0, -410},
                 {320, 110}, 52)
      .on_click = [&mgr] { mgr.closeButton(); };
  p.root->set_active(true);

  Popup r = MakePopup(popups, "ChoujiangJiesuan");
  auto& result = Attach<ChoujiangJiesuan>(r, UIBase::LayerType::Scale, false);
  const RewardCardParts card = RewardCard(*r.content, "ui/diamond");
  // The icon is handed over as well as the amount, so the result can replace the diamond the card
  // starts with.
  result.shopImg = card.icon;
  result.shuliangTxt = card.amount;
  card.ok->on_click = [&result] { result.closeButton(); };
  r.root->set_active(true);
}

}  // namespace screens
