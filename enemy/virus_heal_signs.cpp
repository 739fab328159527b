/*
 * Shows rising plus signs while the list of healers is not empty. Build puts the hidden sign
 * objects on a virus template; healers then call Start and Stop with themselves as the key. The
 * first one in shows the signs and the last one out hides them, while on_frame moves them along a
 * shared clock. Healer pointers are only compared here, never followed.
 */
#include "enemy/virus_heal_signs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace splitfire {

namespace {

// Three signs share this cycle, so they follow each other about 0.37 s apart.
constexpr float kRise = 1.1f;  // seconds a sign takes from the body to gone

std::string SignPicture(engine::Context& context) {
  const std::string name = "virus/heal_sign";
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (!book.has(name)) {
    book.add(name, {48, 48}, [](engine::art::Image& image) {
      namespace art = engine::art;
      // Two rounded bars, 12 by 36 and 36 by 12, crossing at the centre. United into one shape,
      // they get a single outline with no lines across the middle.
      const art::Shape plus =
          art::united(art::rounded_rect({18, 6}, {30, 42}, 4), art::rounded_rect({6, 18}, {42, 30}, 4));
      art::glow(image, plus, 5, engine::Color::hex(0x69F0AE, 0.5f));
      art::fill(image, plus, art::Paint::solid(engine::Color::hex(0x00E676)), 1);
      art::stroke(image, plus, 2, art::Paint::solid(engine::Color::hex(0xE8F5E9)));
    });
  }
  return name;
}

}  // namespace

void VirusHealSigns::Start(engine::GameObject& virus, ICure* healer) {
  // A virus built without signs is passed over, so healers need not check.
  if (auto* signs = virus.get_component<VirusHealSigns>()) signs->Start(healer);
}

void VirusHealSigns::Stop(engine::GameObject& virus, ICure* healer) {
  if (auto* signs = virus.get_component<VirusHealSigns>()) signs->Stop(healer);
}

VirusHealSigns& VirusHealSigns::Build(engine::GameObject& root) {
  auto& signs = root.add_component<VirusHealSigns>();
  for (int i = 0; i < kSigns; ++i) {
    engine::GameObject& sign = root.scene().create("HealSign", &root);
    auto& sprite = sign.add_component<engine::Sprite>();
    sprite.picture = SignPicture(root.scene().context());
    sprite.size = {0.38f, 0.38f};
    // Signs start inactive; Show switches the whole objects on and off.
    sign.set_active(false);
    signs._signs[static_cast<std::size_t>(i)] = &sprite;
  }
  return signs;
}

void VirusHealSigns::on_enable() {
  // A pooled virus may have died while being healed; a healer left in the list would keep the
  // signs of the new life showing.
  healers_.clear();
  Show(false);
}

void VirusHealSigns::Start(ICure* healer) {
  // A healer counts once however often it starts, so a single Stop ends its share.
  if (std::find(healers_.begin(), healers_.end(), healer) != healers_.end()) return;
  // Only the first healer resets the clock; a later one joins without making the signs jump.
  if (healers_.empty()) {
    time_ = 0;
    Show(true);
  }
  healers_.push_back(healer);
}

void VirusHealSigns::Stop(ICure* healer) {
  // Stopping a healer that is not in the list removes nothing.
  std::erase(healers_, healer);
  if (healers_.empty()) Show(false);
}

void VirusHealSigns::Show(bool shown) {
  for (engine::Sprite* sign : _signs)
    if (sign) sign->game_object().set_active(shown);
}

void VirusHealSigns::on_frame() {
  if (healers_.empty()) return;
  time_ += context().time().delta();
  const auto* body = game_object().get_component<engine::Sprite>();
  for (int i = 0; i < kSigns; ++i) {
    engine::Sprite* sign = _signs[static_cast<std::size_t>(i)];
    if (!sign) continue;
    // Staggered, so that one sign is always on its way up.
    const float k = std::fmod(time_ / kRise + i / static_cast<float>(kSigns), 1.0f);
    // The sine only spreads the signs sideways, to x of about 0.21, 0.11 and -0.31; each keeps its
    // column while it climbs from 0.1 to 0.8.
    sign->transform().set_local_position({0.32f * std::sin(2.1f * i + 0.7f), 0.1f + 0.7f * k, 0});
    // Fades in over the first fifth and out over the rest: alpha is 0.5 at k = 0.1, 1 at 0.2 and
    // 0.5 again at 0.6. It is 0 at both ends, which hides the jump back down.
    sign->color = {1, 1, 1, k < 0.2f ? k / 0.2f : 1 - (k - 0.2f) / 0.8f};
    // Over the body, beside the health number.
    if (body) sign->sorting_order = body->sorting_order + 1;
  }
}

}  // namespace splitfire
