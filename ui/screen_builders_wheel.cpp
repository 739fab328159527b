// The prize wheel: a six-sector wheel with its prizes written on it under a fixed pointer, the
// spin button (free once a day, then an ad) and a close button; and its prize popup.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "meta/zhuanpan_contorl.h"
#include "meta/zhuanpan_prizes.h"
#include "meta/zhuanpan_zilei_manager.h"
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
namespace art = engine::art;

namespace {

constexpr Vec2 kC{0.5f, 0.5f};
constexpr float kWheelSize = 700;
// Indexed by a prize's position in kZhuanpanPrizes, so there must be at least as many colours as
// prizes; a seventh prize would read past the end.
constexpr std::uint32_t kSectorColours[] = {0x5B8CFF, 0x8E24AA, 0x00ACC1, 0xD81B60, 0x43D17A, 0xF4511E};

// A prize sits at the top of the wheel when the wheel's angle is its stop angle, so on the
// unturned wheel it lies at 90 degrees minus that angle (counter-clockwise from the right).
float LocalAngle(const ZhuanpanPrize& p) { return 90.0f - static_cast<float>(p.angle); }

// Turns an angle, counter-clockwise from the right, into a picture point. With centre (256, 256)
// and radius 226, 90 degrees gives (256, 30), near the top edge.
Vec2 OnCircle(Vec2 centre, float radius, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  return {centre.x + radius * std::cos(r), centre.y - radius * std::sin(r)};  // picture y is down
}

// Adds the wheel, hub and pointer pictures to the context's book. The check for the wheel alone
// stands for all three, so they must be added together; a repeated call then does nothing.
void RegisterWheelPictures(engine::Context& context) {
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (book.has("ui/wheel")) return;
  book.add("ui/wheel", {512, 512}, [](art::Image& img) {
    const Vec2 c{256, 256};
    art::glow(img, art::circle(c, 236), 12, Color::hex(0x6FA8FF, 0.35f));
    art::fill(img, art::circle(c, 246), art::Paint::solid(Color::hex(0x14204A)));
    // Sectors are all painted before any divider, otherwise a later sector would cover half of a
    // line already drawn on its edge.
    for (std::size_t i = 0; i < kZhuanpanPrizes.size(); ++i) {
      const float mid = LocalAngle(kZhuanpanPrizes[i]);
      std::vector<Vec2> sector{c};
      // Walks the 60-degree arc in steps of 3, which with the centre makes a closed wedge. The
      // extra 0.01 keeps the last point at mid + 30 even if rounding lifts it slightly; losing it
      // would leave a thin gap.
      for (float a = mid - 30; a <= mid + 30.01f; a += 3) sector.push_back(OnCircle(c, 226, a));
      const Color base = Color::hex(kSectorColours[i]);
      art::fill(img, art::polygon(sector),
                art::Paint::radial(c, 226, art::lighter(base, 0.35f), art::darker(base, 0.2f)));
    }
    for (std::size_t i = 0; i < kZhuanpanPrizes.size(); ++i) {
      // One edge per sector is enough, since its other edge is the neighbour's. This relies on the
      // stop angles being 60 degrees apart, as does the width of the wedges.
      const float edge = LocalAngle(kZhuanpanPrizes[i]) + 30;
      art::fill(img, art::capsule(c, OnCircle(c, 226, edge), 3), art::Paint::solid(Color{1, 1, 1, 0.75f}));
      art::fill(img, art::circle(OnCircle(c, 236, edge), 7), art::Paint::solid(Color::hex(0xFFE27A)));
    }
    // Drawn last, so the rim lies over the line ends and the beads.
    art::stroke(img, art::circle(c, 232), 10, art::Paint::solid(Color::hex(0x6FA8FF)));
  });
  book.add("ui/wheel_hub", {128, 128}, [](art::Image& img) {
    art::fill(img, art::circle({64, 64}, 56),
              art::Paint::linear({64, 8}, Color::hex(0xFFE27A), {64, 120}, Color::hex(0xF2A900)));
    art::stroke(img, art::circle({64, 64}, 54), 6, art::Paint::solid(Color::hex(0xFFFFFF)));
  });
  book.add("ui/wheel_pointer", {96, 128}, [](art::Image& img) {
    auto tip = art::polygon({{12, 10}, {84, 10}, {48, 118}});
    art::shadow(img, tip, {0, 5}, 6, Color{0, 0, 0, 0.45f});
    art::fill(img, tip, art::Paint::linear({48, 10}, Color::hex(0xFF6B6B), {48, 118}, Color::hex(0xD64545)));
    art::stroke(img, tip, 5, art::Paint::solid(Color::hex(0xFFFFFF)));
  });
}

// The switch has no default, so a compiler can warn when a new kind is left out; a value outside
// the listed kinds falls through to the coin.
const char* IconOf(const ZhuanpanPrize& p) {
  switch (p.kind) {
    case RenwuMeiju::zuanshi:
      return "ui/diamond";
    case RenwuMeiju::jinbi:
      return "ui/coin";
    case RenwuMeiju::nengliang:
      return "ui/bolt";
  }
  return "ui/coin";
}

// Prizes are children of the wheel and turn with it, while the hub and pointer are children of the
// panel and stay still. The returned object is the one to rotate.
engine::GameObject& BuildWheel(engine::GameObject& panel) {
  auto& wheel = Image(panel, "Zhuanpan", "ui/wheel", kC, {0, 110}, {kWheelSize, kWheelSize});
  wheel.raycast_target = false;
  for (const ZhuanpanPrize& p : kZhuanpanPrizes) {
    const float a = LocalAngle(p);
    const float r = a * std::numbers::pi_v<float> / 180.0f;
    // Here y points up, so the sine is added, unlike in OnCircle. A stop angle of 0 gives a local
    // angle of 90 and puts the prize at (0, 215), straight above the centre.
    auto& slot = Node(wheel.game_object(), "Prize" + std::to_string(p.zhongjiangzhi), kC,
                      {215 * std::cos(r), 215 * std::sin(r)}, {160, 170});
    // Turns the prize so its top faces outwards and it reads upright under the pointer. A stop
    // angle of 60 gives a local angle of 30 and a rotation of -60, which the wheel's own 60
    // cancels.
    slot.get_component<engine::RectTransform>()->set_rotation(a - 90);
    Image(slot, "Icon", IconOf(p), kC, {0, 28}, {84, 84}).raycast_target = false;
    Label(slot, "N", std::to_string(p.shuzhi), 44, kC, {0, -44}, {160, 60}, 4).wrap = false;
  }
  Image(panel, "Hub", "ui/wheel_hub", kC, {0, 110}, {120, 120}).raycast_target = false;
  // The wheel's centre is at 110 and its radius is 350, so the pointer's centre is at 450, 10
  // inside the top edge.
  Image(panel, "Pointer", "ui/wheel_pointer", kC, {0, 110 + kWheelSize / 2 - 10}, {84, 112}).raycast_target =
      false;
  return wheel.game_object();
}

// Builds the popup for a won prize as a separate popup with its own manager. Icon and amount are
// starting values, and the two buttons lead to gets and lookVix3.
void BuildPrizePopup(engine::GameObject& popups) {
  Popup p = MakePopup(popups, "ZhuanpanZileiManager");
  auto& mgr = Attach<ZhuanpanZileiManager>(p, UIBase::LayerType::Scale, false);
  mgr.tubiaoList = {"ui/diamond", "ui/diamond", "ui/coin", "ui/coin", "ui/bolt"};
  auto& card = ui_kit::Panel(*p.content, "Panel", kC, {0, 0}, {700, 640}).game_object();
  DailyRibbon(card, "Reward", "奖励", 320);
  mgr.tubiao = &Image(card, "Tubiao", "ui/diamond", kC, {0, 100}, {170, 170});
  mgr.wenben = &Label(card, "Wenben", "x 1", 64, kC, {0, -20}, {440, 90}, 4);
  ui_kit::Button(card, "Get", ButtonRole::Primary, "I18n_Claim", T("Claim", "领取"), kC, {-150, -200},
                 {280, 120}, 52)
      .on_click = [&mgr] { mgr.gets(); };
  ui_kit::Button(card, "GetX3", ButtonRole::Reward, "I18n_ClaimX3", T("ClaimX3", "三倍领取"), kC, {150, -200},
                 {280, 120}, 48)
      .on_click = [&mgr] { mgr.lookVix3(); };
  p.root->set_active(true);
}

}  // namespace

// Registers the pictures before anything names them, then builds the wheel popup and, last, the
// prize popup under the same parent.
void BuildWheelScreen(engine::GameObject& popups) {
  RegisterWheelPictures(popups.context());
  Popup p = MakePopup(popups, "ZhuanpanContorl");
  auto& mgr = Attach<ZhuanpanContorl>(p, UIBase::LayerType::Scale, false);
  auto& panel = ui_kit::Panel(*p.content, "Panel", kC, {0, -20}, {980, 1280}).game_object();
  DailyRibbon(panel, "Wheel", "幸运转盘", 640);
  mgr.zhuanpan = &BuildWheel(panel);

  auto& spin = ui_kit::Button(panel, "Spin", ButtonRole::Primary, "I18n_Spin", T("Spin", "转动"), kC,
                              {0, -370}, {440, 140}, 60);
  spin.on_click = [&mgr] { mgr.Kaishixuanzhuan(); };
  // Takes the button's first child as its face, so the button must already have one; the mark is
  // then attached to the face.
  engine::GameObject& face = *spin.game_object().children().front();
  mgr.tishi = &ClaimMark(face);
  // This caption and the advert one below share the same place and size, so they would overlap if
  // both were shown. Both go to the manager as whole objects, and neither is hidden here.
  mgr.free_ = &Label(panel, "I18n_Free", T("Free", "免费"), 36, kC, {0, -470}, {400, 50}, 2).game_object();
  mgr.free_->get_component<engine::UiText>()->color = Color::hex(0xB8FFB0);
  mgr.lookVideo =
      &Label(panel, "I18n_WatchAd", T("WatchAd", "看广告"), 36, kC, {0, -470}, {400, 50}, 2).game_object();
  mgr.lookVideo->get_component<engine::UiText>()->color = Color::hex(0xFFD54A);
  mgr.guanbi = &ui_kit::Button(panel, "Close", ButtonRole::Close, "I18n_Close", T("Close", "关闭"), kC,
                               {0, -560}, {320, 110}, 52);
  mgr.guanbi->on_click = [&mgr] { mgr.closeButton(); };
  // Activated only after the manager has its wheel, mark, captions and close button.
  p.root->set_active(true);
  BuildPrizePopup(popups);
}

}  // namespace screens
