#include "app/autoplay/autoplay_bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/autoplay/autoplay_pickups.h"
#include "app/autoplay/autoplay_tutorial.h"
#include "app/autoplay/daily_chores.h"
#include "engine/context.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/window.h"

namespace splitfire::autoplay {
namespace {

// The bot's own draws must not come from the game's generator: a replay without the bot
// has to see the very same game draws.
constexpr std::uint64_t kBotStream = 0x9e3779b97f4a7c15ull;

// Where the ship is kept and how far it may go (world units; the ship's own bounds are wider).
constexpr float kMinY = -7.6f, kMaxY = -2.0f;
constexpr float kMinX = -4.6f, kMaxX = 4.6f;
constexpr float kShipHalfWidth = 0.6f;
// Aiming: shots climb about this fast (world units per second); within kOnTarget of the
// target's column counts as under it; kAim is what a unit off the column costs.
constexpr float kShotSpeed = 20;
constexpr float kOnTarget = 0.2f;
constexpr float kAim = 0.5f;
// A drag whose ship stays this far from the finger this long was not taken (or is over).
constexpr float kLostDistance = 220;
constexpr int kLostFrames = 30;
constexpr int kDeathsBeforeGivingUp = 3;

engine::Vec2 Pixel(engine::Vec2 p) {
  // Whole reference pixels, inside the frame: the record reads back the same and a person
  // could type it.
  return {std::clamp(std::round(p.x), 0.0f, engine::kReferenceWidth - 1),
          std::clamp(std::round(p.y), 0.0f, engine::kReferenceHeight - 1)};
}

class BotService : public engine::Context::Service {
 public:
  BotService(engine::Context& context, Pacing pacing) : bot(context, pacing) {}
  AutoplayBot bot;
};

}  // namespace

AutoplayBot& AutoplayBot::Install(engine::Context& context, Pacing pacing) {
  auto& service = context.install(std::make_unique<BotService>(context, pacing));
  AutoplayBot* bot = &service.bot;
  context.add_phase_hook(engine::FramePhase::EndOfFrame, [bot] { bot->AfterFrame(); });
  return *bot;
}

AutoplayBot::AutoplayBot(engine::Context& context, Pacing pacing)
    : context_(context), pacing_(pacing), random_(context.seed() ^ kBotStream) {}

void AutoplayBot::AfterFrame() {
  ++frame_;
  if (finger_down_ && !dragging_) {  // a tap in progress
    if (frame_ >= release_at_) {
      Release();
      quiet_until_ = frame_ + pacing_.gap_frames + random_.range(0, pacing_.gap_jitter + 1);
    }
    return;
  }
  if (out_of_stamina_) {
    PutDown();
    return;
  }
  if (frame_ < next_look_) return;
  next_look_ = frame_ + pacing_.look_every;
  // Called away from the window: back after a while, as the platform tells the engine.
  if (pause_.FocusBack(frame_)) context_.input().inject_focus(true);
  if (pause_.Away()) return;
  Look(context_, sight_);
  TrackSettling();
  TrackViruses();
  if (!sight_.ship || engine::Vec2::distance(sight_.ship_world, ship_at_) > 0.01f) ship_still_since_ = frame_;
  ship_at_ = sight_.ship_world;
  pause_.Saw(sight_, pacing_.look_every);
  if (pause_.Resumed()) keys_.Begin(frame_);
  if (Decide()) return;
  if (pause_.Due(frame_) && frame_ >= quiet_until_) {
    // A hand lets go of the ship before it reaches for the key.
    if (dragging_) {
      Release();
      quiet_until_ = frame_ + pacing_.press_frames;
    } else if (pause_.ByFocus()) {
      context_.input().inject_focus(false);
      pause_.FocusLost(frame_);
    } else {
      PressKey(engine::Key::P);
      pause_.KeyPressed(frame_);
    }
    return;
  }
  Steer();
}

void AutoplayBot::PressKey(engine::Key key) {
  context_.input().inject_key(key, true);
  context_.input().inject_key(key, false);
}

// No stamina left for another level: the player leaves the game, with the platform's quit key,
// and the run ends.
void AutoplayBot::PutDown() {
  if (put_down_) return;
  put_down_ = true;
  PressKey(engine::Key::Back);
  engine::QuitRequest::of(context_).request();
}

void AutoplayBot::Press(engine::Vec2 at) {
  finger_ = Pixel(at);
  finger_down_ = true;
  context_.input().inject_pointer(engine::PointerPhase::Down, finger_);
}

void AutoplayBot::Move(engine::Vec2 to) {
  engine::Vec2 p = Pixel(to);
  if (p == finger_) return;
  finger_ = p;
  context_.input().inject_pointer(engine::PointerPhase::Move, finger_);
}

void AutoplayBot::Release() {
  if (!finger_down_) return;
  context_.input().inject_pointer(engine::PointerPhase::Up, finger_);
  finger_down_ = false;
  dragging_ = false;
}

void AutoplayBot::Tap(const SeenButton& button) {
  Press(button.centre);
  release_at_ = frame_ + pacing_.press_frames;
  last_tap_id_ = button.id;
  last_tap_frame_ = frame_;
  ++taps_;
}

void AutoplayBot::TrackSettling() {
  for (const auto& b : sight_.buttons) {
    auto [it, fresh] = places_.try_emplace(b.id);
    Place& place = it->second;
    bool moved = std::abs(place.min.x - b.min.x) > 1 || std::abs(place.min.y - b.min.y) > 1 ||
                 std::abs(place.max.x - b.max.x) > 1 || std::abs(place.max.y - b.max.y) > 1;
    if (fresh || moved) place = {b.min, b.max, frame_, frame_};
    place.seen = frame_;
  }
  // A button that went away settles anew when it comes back (its panel opens again).
  std::erase_if(places_, [this](const auto& entry) { return entry.second.seen != frame_; });
}

bool AutoplayBot::Settled(const SeenButton& button) const {
  auto it = places_.find(button.id);
  return it != places_.end() &&
         frame_ - it->second.since >= static_cast<std::uint64_t>(pacing_.settle_frames);
}

bool AutoplayBot::Decide() {
  const bool death_panel = sight_.button(Role::Revive) || sight_.button(Role::GiveUp);
  if (death_panel && !death_panel_open_) ++deaths_in_level_;
  death_panel_open_ = death_panel;
  if (!sight_.button(Role::PerkSlot) && !sight_.button(Role::PerkConfirm)) perk_picked_ = false;
  shop_.Saw(sight_);
  coin_exchange_.Saw(sight_);
  if (!sight_.viruses.empty()) in_level_ = true;
  if (in_level_ && sight_.button(Role::Start)) {
    in_level_ = false;
    handbook_.NewTitleVisit();
  }
  if (sight_.buttons.empty()) return false;

  // A panel is up: let go of the ship first, as a hand would before reaching for a button.
  keys_.Stop(context_.input());
  if (dragging_) {
    Release();
    quiet_until_ = frame_ + pacing_.press_frames;
    return true;
  }
  if (frame_ < quiet_until_) return true;

  const SeenButton* choice = nullptr;
  if (death_panel) {
    bool give_up = deaths_in_level_ >= kDeathsBeforeGivingUp;
    choice = sight_.button(give_up ? Role::GiveUp : Role::Revive);
    if (!choice) choice = sight_.button(give_up ? Role::Revive : Role::GiveUp);
    if (choice && choice->role == Role::Revive) choice = ads_.Instead(sight_, choice);
    if (choice && choice->role == Role::GiveUp) {
      if (!Settled(*choice)) return true;
      deaths_in_level_ = 0;
    }
  } else if (const SeenButton* resume = sight_.button(Role::PauseResume)) {
    choice = pause_.OnCard(sight_);
    if (!choice && Settled(*resume) && pause_.ResumeByKey()) {
      PressKey(engine::Key::P);
      quiet_until_ = frame_ + pacing_.gap_frames;
    }
  } else if ((choice = sight_.button(Role::Claim)) || (choice = sight_.button(Role::Confirm))) {
    if (choice->role == Role::Claim && Settled(*choice)) deaths_in_level_ = 0;
    choice = ads_.Instead(sight_, choice);
    if (choice->role != Role::ClaimTriple && !confirmed_by_key_ && Settled(*choice)) {
      // The confirm key presses the panel's main button: the plain claim, the card's confirm.
      confirmed_by_key_ = true;
      PressKey(engine::Key::Enter);
      quiet_until_ = frame_ + pacing_.retap_frames;
      return true;
    }
  } else if (const SeenButton* ok = sight_.button(Role::PerkConfirm);
             ok && (perk_picked_ || !sight_.button(Role::PerkSlot))) {
    choice = ok;
  } else if (sight_.button(Role::PerkSlot)) {
    if (perk_picked_) return true;  // waiting for the confirm button to show
    std::array<const SeenButton*, 3> slots{};
    int n = 0;
    for (int slot = 1; slot <= 3; ++slot)
      if (const SeenButton* b = sight_.button(Role::PerkSlot, slot)) slots[n++] = b;
    for (int i = 0; i < n; ++i)
      if (!Settled(*slots[i])) return true;  // the cards are still flying in
    choice = slots[random_.range(0, n)];
    perk_picked_ = true;
  } else if (sight_.button(Role::PowerUp)) {
    const SeenButton* a = sight_.button(Role::PowerUp, 1);
    const SeenButton* b = sight_.button(Role::PowerUp, 2);
    if ((a && !Settled(*a)) || (b && !Settled(*b))) return true;
    choice = (a && b) ? (random_.range(0, 2) == 0 ? a : b) : (a ? a : b);
  } else if ((choice = sight_.button(Role::Next))) {
  } else if ((choice = DailyChore(sight_))) {
    choice = ads_.Instead(sight_, choice);
  } else if (sight_.button(Role::Start) && (choice = TutorialChoice(sight_))) {
    // A tutorial pointer on the title is followed before anything else there.
  } else if (ShopPlan::Step shop = shop_.Next(sight_); shop.handled) {
    choice = shop.button;
  } else if (sight_.button(Role::Start) && (choice = CheapestUpgrade())) {
    // Coins saved up go into the ship before the next level, the cheapest first.
  } else if ((choice = ads_.WheelAgain(sight_))) {
  } else if ((choice = coin_exchange_.Next(sight_))) {
  } else if ((choice = handbook_.Next(sight_))) {
  } else if ((choice = settings_.Next(sight_))) {
  } else if ((choice = sight_.button(Role::Start))) {
    // The title is still arriving while the ship flies in: a person waits for it.
    if (sight_.ship && frame_ - ship_still_since_ < static_cast<std::uint64_t>(pacing_.title_frames))
      return true;
  } else if ((choice = StaminaWindowChoice(sight_))) {
    if (choice->role == Role::NoStamina && Settled(*choice)) out_of_stamina_ = true;
  }
  if (!choice || !Settled(*choice)) return true;
  // A button that stays after a press is given time to react before it is pressed again.
  if (choice->id == last_tap_id_ &&
      frame_ - last_tap_frame_ < static_cast<std::uint64_t>(pacing_.retap_frames))
    return true;
  Tap(*choice);
  shop_.Pressed(*choice);
  coin_exchange_.Pressed(*choice);
  handbook_.Pressed(*choice);
  settings_.Pressed(*choice);
  pause_.Pressed(*choice);
  ads_.Pressed(*choice);
  return true;
}

const SeenButton* AutoplayBot::CheapestUpgrade() const {
  const SeenButton* best = nullptr;
  for (const auto& b : sight_.buttons)
    if (b.role == Role::Upgrade && b.hinted &&
        (!best || b.level < best->level || (b.level == best->level && b.slot < best->slot)))
      best = &b;
  return best;
}

void AutoplayBot::TrackViruses() {
  velocities_.clear();
  for (const auto& v : sight_.viruses) {
    auto [it, fresh] = tracks_.try_emplace(v.id);
    Track& t = it->second;
    engine::Vec2 velocity{};
    if (!fresh && frame_ > t.seen) {
      engine::Vec2 moved = v.world - t.at;
      // A jump is a pooled object come back elsewhere, not motion.
      if (moved.length() < 2) velocity = moved / (static_cast<float>(frame_ - t.seen) / 60.0f);
    }
    t = {v.world, velocity, frame_};
    velocities_.push_back(velocity);
  }
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen != frame_; });
}

namespace {

constexpr float kMargin = 1.5f;
constexpr std::array<float, 4> kAhead{0, 0.2f, 0.4f, 0.7f};  // seconds looked ahead
constexpr std::array<float, 4> kWeight{1, 0.8f, 0.55f, 0.3f};

}  // namespace

// Where each virus near the ship's band will be over the next half second.
void AutoplayBot::PredictThreats(float top) {
  threats_.clear();
  for (std::size_t i = 0; i < sight_.viruses.size(); ++i) {
    const SeenVirus& v = sight_.viruses[i];
    const float reach = v.radius + kShipHalfWidth;
    for (std::size_t k = 0; k < kAhead.size(); ++k) {
      engine::Vec2 p = v.world + velocities_[i] * kAhead[k];
      if (p.y - reach - kMargin < top) threats_.push_back({p, reach, kWeight[k]});
    }
  }
}

// The threats, in their order, that Danger could count for some point at height `y`: a sum
// of squares never rounds below either square, so the others are passed wherever on the row.
void AutoplayBot::ThreatsNearRow(float y, std::vector<Threat>& out) const {
  out.clear();
  for (const Threat& t : threats_) {
    const float dy = t.at.y - y, limit = t.reach + kMargin;
    if (dy * dy < limit * limit) out.push_back(t);
  }
}

// How close the threats come to a ship standing at `at` now and over the next half second.
float AutoplayBot::Danger(engine::Vec2 at, const std::vector<Threat>& threats) {
  float danger = 0;
  for (const Threat& t : threats) {
    engine::Vec2 d = t.at - at;
    float limit = t.reach + kMargin;
    if (d.length_squared() >= limit * limit) continue;
    float gap = d.length() - t.reach;
    float close = kMargin - gap;
    danger += t.weight * close * close * (gap < 0 ? 40.0f : 10.0f);
  }
  return danger;
}

engine::Vec2 AutoplayBot::SteerTarget() {
  const engine::Vec2 ship = sight_.ship_world;
  PredictThreats(std::max(kMaxY, ship.y));
  // The target: the lowest virus still well above the ship, the next to come down on it.
  // Aimed where it will be when the shots get there.
  float target_x = 0;
  float lowest = 1e9f;
  for (std::size_t i = 0; i < sight_.viruses.size(); ++i) {
    const SeenVirus& v = sight_.viruses[i];
    if (v.world.y > ship.y + 2.5f && v.world.y < lowest) {
      lowest = v.world.y;
      float flight = std::min(0.5f, (v.world.y - ship.y) / kShotSpeed);
      target_x = std::clamp(v.world.x + velocities_[i].x * flight, kMinX, kMaxX);
    }
  }

  engine::Vec2 best = ship;
  float best_cost = 1e30f;
  for (float y = kMinY; y <= kMaxY + 1e-3f; y += 0.8f) {
    BlocksNearRow(y, sight_.blocks, row_blocks_);
    // The way there counts too: the points half way to the ship lie on a row of their own.
    ThreatsNearRow(y, row_threats_);
    ThreatsNearRow(((engine::Vec2{kMinX, y} + ship) * 0.5f).y, way_threats_);
    for (float x = kMinX; x <= kMaxX + 1e-3f; x += 0.4f) {
      engine::Vec2 c{x, y};
      float off = std::max(0.0f, std::abs(x - target_x) - kOnTarget);
      float cost = kAim * off + 0.25f * (y - kMinY) + 0.08f * engine::Vec2::distance(c, ship);
      const float danger =
          threats_.empty() ? 0 : Danger(c, row_threats_) + 0.5f * Danger((c + ship) * 0.5f, way_threats_);
      cost += danger;
      if (danger == 0) cost -= PickupPull(c, row_blocks_);
      if (cost < best_cost) best_cost = cost, best = c;
    }
  }
  return best;
}

void AutoplayBot::Steer() {
  if (!sight_.ship) {
    Release();
    keys_.Stop(context_.input());
    return;
  }
  if (keys_.Active(frame_)) {
    if (dragging_) Release();
    if (!sight_.viruses.empty()) keys_.Toward(context_.input(), sight_.ship_world, SteerTarget());
    return;
  }
  keys_.Stop(context_.input());
  if (!dragging_) {
    if (sight_.viruses.empty() || frame_ < quiet_until_) return;
    const engine::Vec2 at = sight_.ship_screen;
    if (at.x < 0 || at.y < 0 || at.x >= engine::kReferenceWidth || at.y >= engine::kReferenceHeight) return;
    if (auto* ui = context_.service<engine::UiSystem>(); ui && ui->hit_test(at)) return;  // covered
    Press(at);
    dragging_ = true;
    drag_lost_frames_ = 0;
    return;
  }
  if (engine::Vec2::distance(sight_.ship_screen, finger_) > kLostDistance) {
    drag_lost_frames_ += pacing_.look_every;
    if (drag_lost_frames_ >= kLostFrames) {
      Release();
      quiet_until_ = frame_ + pacing_.gap_frames;
      return;
    }
  } else {
    drag_lost_frames_ = 0;
  }
  engine::Vec2 goal = sight_.view.world_to_screen(SteerTarget());
  engine::Vec2 step = goal - finger_;
  float reach = pacing_.finger_speed * static_cast<float>(pacing_.look_every);
  if (step.length() > reach) step = step.normalized() * reach;
  Move(finger_ + step);
}

}  // namespace splitfire::autoplay
