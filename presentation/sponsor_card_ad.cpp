/*
 * Runs a rewarded ad as a sponsor card with a countdown. InstallSponsorCardAd builds the canvas
 * and the hidden card, gives the component pointers to the parts it updates, and installs a
 * service that forwards requests to Begin. Begin stores the purpose and callback and shows the
 * card; on_frame then counts down in unscaled time, hides the card and reports the purpose through
 * the callback.
 */
#include "presentation/sponsor_card_ad.h"

#include <cmath>
#include <string>

#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"
#include "i18n/read_text_config.h"
#include "ui/ui_kit.h"

namespace {

// The fallback is used when there is no text table or it lacks the key.
std::string Text(std::string_view key, std::string fallback) {
  if (auto* t = ReadTextConfig::_instance; t && t->HasText("UI", key)) return t->GetText("UI", key);
  return fallback;
}

// Replaces only the first "{0}": "in {0}s" with 3 gives "in 3s". A pattern without it comes back
// unchanged.
std::string Formatted(std::string pattern, int value) {
  auto at = pattern.find("{0}");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
  return pattern;
}

}  // namespace

void SponsorCardAd::Begin(GuanggaoType purpose, RewardedAdService::Completion watched) {
  purpose_ = purpose;
  watched_ = std::move(watched);
  left_ = seconds;
  showing_ = true;
  if (card) {
    card->set_active(true);
    card->transform().set_local_scale({0.6f, 0.6f, 1});
    // Real time, so the card still pops in while the game is held at time scale 0.
    context().tweens().scale(card->transform(), 1.0f, 0.3f).set_ease(engine::Ease::OutBack).set_real_time();
  }
  ShowLeft();
}

void SponsorCardAd::ShowLeft() {
  if (countdownText)
    countdownText->text =
        Formatted(Text("AdEndsIn", "广告将在{0}秒后结束"), static_cast<int>(std::ceil(left_)));
  // Full at the start and 0.5 with 1.5 of 3 seconds left; the check avoids dividing by a zero
  // duration.
  if (ring) ring->fill_amount = seconds > 0 ? left_ / seconds : 0;
}

void SponsorCardAd::on_frame() {
  if (!showing_) return;
  left_ -= context().time().unscaled_delta();
  if (left_ > 0) {
    ShowLeft();
    return;
  }
  left_ = 0;
  showing_ = false;
  if (card) card->set_active(false);
  // Moved out and cleared before the call, because the callback may ask for another ad: clearing
  // afterwards would wipe the callback that Begin had just stored.
  auto watched = std::move(watched_);
  watched_ = {};
  if (watched) watched(purpose_);
}

SponsorCardAd& InstallSponsorCardAd(engine::Context& context) {
  using engine::Color;
  ui_kit::RegisterPictures(context);
  auto& canvas = context.scene().create("AdCanvas");
  canvas.add_component<engine::UiCanvas>().sort_order = 100;
  // Sits on the canvas rather than on the card, so hiding the card does not switch off its own
  // object.
  auto& ad = canvas.add_component<SponsorCardAd>();
  auto& card = ui_kit::Fill(canvas, "SponsorCard");
  // The dim takes every press: nothing behind the card reacts while it shows.
  auto& dim = card.add_component<engine::UiImage>(engine::Picture("white"), Color{0, 0, 0, 0.82f});
  dim.raycast_target = true;
  auto& panel = ui_kit::Panel(card, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 900}).game_object();
  ui_kit::Label(panel, "I18n_Sponsor", Text("Sponsor", "赞助商"), 64, {0.5f, 1}, {0, -100}, {760, 90}, 4)
      .color = Color::hex(0xFFD54A);
  ui_kit::Image(panel, "Ship", "ui/ship", {0.5f, 0.5f}, {0, 90}, {170, 210});
  ui_kit::Label(panel, "Brand", "SPLITFIRE PRO", 56, {0.5f, 0.5f}, {0, -60}, {760, 80}, 3).color =
      Color::hex(0x7FDBFF);
  ui_kit::Image(panel, "RingBack", "ui/ring_back", {0.5f, 0}, {0, 230}, {150, 150});
  auto& ring = ui_kit::Image(panel, "Ring", "ui/ring", {0.5f, 0}, {0, 230}, {150, 150});
  ring.type = engine::UiImage::Type::Filled;
  ring.fill_method = engine::FillMethod::Radial360;
  ring.fill_origin = 0;
  auto& countdown = ui_kit::Label(panel, "Countdown", "", 36, {0.5f, 0}, {0, 110}, {760, 60}, 2);
  countdown.style.bold = false;
  countdown.color = Color::hex(0xC9D6FF);
  ad.card = &card;
  ad.ring = &ring;
  ad.countdownText = &countdown;
  card.set_active(false);
  context.install(std::make_unique<SponsorCardAdService>(ad));
  return ad;
}
