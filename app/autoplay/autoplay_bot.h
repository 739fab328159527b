// The player bot of --autoplay. At the end of every frame it looks at the screen (Look) and
// queues pointer events into the context's input for the next frame, exactly as a finger on
// the window would: it never calls game code. So a recorded autoplay run replays without it.
//
// What it does: on the title claims the daily rewards (daily_chores.h), follows a tutorial
// pointer, shops for weapons (autoplay_shop.h), buys the cheapest upgrade its hint marks as
// affordable, then presses start; drags the ship from the ship itself, keeping away from the
// viruses close to it, lining up under the next target and, where no virus threatens, passing
// over energy blocks; picks a perk and a power-up by its own generator (seeded from the run's
// seed, so the game's draws are untouched); claims the reward; revives after a death and gives
// up after the third death of a level; short of stamina it exchanges diamonds, else watches the
// stamina ad, else quits the game. Now and then it also does what else a player does on the
// title and in play: the coin exchange (autoplay_exchange.h), the handbook (autoplay_handbook.h),
// the settings (autoplay_settings.h), a pause by key or by leaving the window (autoplay_pause.h),
// and each rewarded ad beside a plain button once a session (autoplay_ads.h). It taps like a person: a short
// press, a pause between taps, and only on a button that has stayed in place for a while (an opening panel
// has settled).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/autoplay/autoplay_ads.h"
#include "app/autoplay/autoplay_exchange.h"
#include "app/autoplay/autoplay_handbook.h"
#include "app/autoplay/autoplay_keys.h"
#include "app/autoplay/autoplay_pause.h"
#include "app/autoplay/autoplay_settings.h"
#include "app/autoplay/autoplay_shop.h"
#include "app/autoplay/autoplay_view.h"
#include "engine/input.h"
#include "engine/random.h"

namespace engine {
class Context;
}

namespace splitfire::autoplay {

struct Pacing {
  int look_every = 2;      // frames between looks while nothing is pending
  int settle_frames = 12;  // a button must keep its place this long before it is pressed
  int press_frames = 4;    // a tap holds the finger down this long
  int gap_frames = 10;     // at least this long between two taps (plus up to gap_jitter)
  int gap_jitter = 8;
  float finger_speed = 70;  // reference pixels per frame at most while dragging
  int title_frames = 90;    // the title is looked at this long, ship at rest, before start is pressed
  int retap_frames = 120;   // the same button is pressed again only if it is still there this long after
};

class AutoplayBot {
 public:
  // Hooks itself into the end of every frame of `context`.
  static AutoplayBot& Install(engine::Context& context, Pacing pacing = {});

  AutoplayBot(engine::Context& context, Pacing pacing);

  // One step: called after each frame; queues the events of the next one.
  void AfterFrame();

  int Taps() const { return taps_; }
  int DeathsThisLevel() const { return deaths_in_level_; }
  // Out of stamina, the bot closed the game (the platform's quit key and a quit request).
  bool PutDownTheGame() const { return put_down_; }

 private:
  void Tap(const SeenButton& button);
  void Press(engine::Vec2 at);
  void Release();
  void PutDown();
  void PressKey(engine::Key key);
  void Move(engine::Vec2 to);
  bool Settled(const SeenButton& button) const;
  void TrackSettling();
  bool Decide();  // presses a button; false when there is none to press
  // The lowest-level upgrade whose hint says the coins would pay for it.
  const SeenButton* CheapestUpgrade() const;
  void Steer();
  void TrackViruses();
  engine::Vec2 SteerTarget();
  void PredictThreats(float top);

  engine::Context& context_;
  Pacing pacing_;
  engine::Random random_;
  Sight sight_;
  std::uint64_t frame_ = 0;
  std::uint64_t next_look_ = 0;
  std::uint64_t quiet_until_ = 0;  // no new tap before this frame
  std::uint64_t release_at_ = 0;   // a tap in progress lets go at this frame
  bool finger_down_ = false;
  bool dragging_ = false;
  engine::Vec2 finger_;
  int drag_lost_frames_ = 0;

  struct Place {
    engine::Vec2 min, max;
    std::uint64_t since = 0;
    std::uint64_t seen = 0;
  };
  std::unordered_map<std::uint64_t, Place> places_;

  // Each virus's velocity, from its last two sightings (world units per second).
  struct Track {
    engine::Vec2 at, velocity;
    std::uint64_t seen = 0;
  };
  std::unordered_map<std::uint64_t, Track> tracks_;
  std::vector<engine::Vec2> velocities_;  // parallel to sight_.viruses
  struct Threat {
    engine::Vec2 at;
    float reach, weight;
  };
  std::vector<Threat> threats_;
  // Of the row of places weighed: the blocks within reach, and the threats that may reach
  // its places and the points half way there from the ship.
  std::vector<engine::Vec2> row_blocks_;
  std::vector<Threat> row_threats_, way_threats_;
  void ThreatsNearRow(float y, std::vector<Threat>& out) const;
  static float Danger(engine::Vec2 at, const std::vector<Threat>& threats);

  engine::Vec2 ship_at_;
  std::uint64_t ship_still_since_ = 0;
  HandbookVisit handbook_;
  SettingsVisit settings_;
  CoinExchange coin_exchange_;
  PauseBreak pause_;
  AdPlan ads_;
  KeySteer keys_;
  bool confirmed_by_key_ = false;
  bool in_level_ = true;  // the first title seen is a new visit too
  bool out_of_stamina_ = false;
  bool put_down_ = false;
  bool death_panel_open_ = false;
  bool perk_picked_ = false;
  int deaths_in_level_ = 0;
  int taps_ = 0;
  ShopPlan shop_;
  std::uint64_t last_tap_id_ = 0;
  std::uint64_t last_tap_frame_ = 0;
};

}  // namespace splitfire::autoplay
