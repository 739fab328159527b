// The player bot against small hand-made screens: what it presses, when, and how it drags.
#include "app/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/autoplay_ads.h"
#include "app/autoplay/autoplay_exchange.h"
#include "app/autoplay/autoplay_handbook.h"
#include "app/autoplay/autoplay_settings.h"
#include "app/autoplay/autoplay_shop.h"
#include "engine/context.h"
#include "engine/input_script.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "engine/ui_controls.h"
#include "engine/ui_elements.h"

namespace {

using engine::GameObject;
using engine::PointerPhase;
using engine::Vec2;
using splitfire::autoplay::AutoplayBot;
using splitfire::autoplay::Role;

// The names the bot knows a role's button by: its own and its panel's.
const splitfire::autoplay::RoleName& Named(Role role, int slot = 0) {
  for (const auto& r : splitfire::autoplay::kRoleNames)
    if (r.role == role && r.slot == slot) return r;
  throw std::logic_error("no such role");
}

struct Pointer {
  std::uint64_t frame;
  PointerPhase phase;
  Vec2 at;
};

class BotScreen {
 public:
  explicit BotScreen(std::uint64_t seed = 7) : context_(Config(seed)) {
    context_.input().add_observer([this](const engine::InputEvent& e) {
      if (e.kind == engine::InputEvent::Kind::Pointer)
        events.push_back({context_.time().frame_count(), e.phase, e.position});
    });
    canvas_ = &context_.scene().create("Canvas");
    canvas_->add_component<engine::UiCanvas>();
  }

  engine::Context& context() { return context_; }
  GameObject& canvas() { return *canvas_; }
  AutoplayBot& bot() { return bot_ ? *bot_ : *(bot_ = &AutoplayBot::Install(context_)); }

  // A named button centred at a screen point; each click is noted under its name.
  engine::UiButton& Button(GameObject& parent, const std::string& name, Vec2 screen, Vec2 size = {240, 120}) {
    auto& o = context_.scene().create(name, &parent);
    o.add_component<engine::RectTransform>(Vec2{0, 0}, engine::screen_to_canvas(screen), size);
    o.add_component<engine::UiImage>();
    auto& b = o.add_component<engine::UiButton>();
    b.on_click = [this, name] { clicks.push_back(name); };
    return b;
  }
  GameObject& Panel(std::string_view name) {
    for (auto* child : canvas_->children())
      if (child->name() == name) return *child;
    auto& o = context_.scene().create(std::string(name), canvas_);
    o.add_component<engine::RectTransform>().stretch();
    return o;
  }
  // The button of a role, in its panel; clicks are noted by the role's button name.
  engine::UiButton& Button(Role role, Vec2 screen, int slot = 0) {
    const auto& r = Named(role, slot);
    return Button(Panel(r.panel), std::string(r.name), screen);
  }
  void Run(int frames) {
    bot();
    for (int i = 0; i < frames; ++i) context_.frame(1.0 / 60);
  }
  std::uint64_t Frame() const { return context_.time().frame_count(); }

  std::vector<std::string> clicks;
  std::vector<Pointer> events;

 private:
  static engine::ContextConfig Config(std::uint64_t seed) {
    engine::ContextConfig c;
    c.seed = seed;
    return c;
  }
  engine::Context context_;
  GameObject* canvas_ = nullptr;
  AutoplayBot* bot_ = nullptr;
};

std::string NameOf(Role role, int slot = 0) { return std::string(Named(role, slot).name); }

TEST(AutoplayBot, KnowsEveryRoleButtonNameAndNoOther) {
  for (const auto& r : splitfire::autoplay::kRoleNames)
    EXPECT_TRUE(splitfire::autoplay::MayHaveRole(r.name)) << r.name;
  for (std::string_view other : {"", "Canvas", "Card", "Card4", "startbutton", "StartButton ", "TaskGet9"})
    EXPECT_FALSE(splitfire::autoplay::MayHaveRole(other)) << other;
}

TEST(AutoplayBot, TapsAButtonOnlyOnceItHasStoppedMovingWithAShortPressAtItsCentre) {
  BotScreen screen;
  auto& start = screen.Button(Role::Start, {540, 1400});
  auto* rect = start.game_object().get_component<engine::RectTransform>();
  // The panel slides in for half a second.
  for (int i = 0; i < 30; ++i) {
    rect->anchored_position.y += 4;
    screen.Run(1);
  }
  EXPECT_TRUE(screen.events.empty());
  const std::uint64_t stopped = screen.Frame();
  screen.Run(90);

  ASSERT_EQ(screen.clicks, std::vector<std::string>{NameOf(Role::Start)});
  ASSERT_EQ(screen.events.size(), 2u);
  const Vec2 centre = engine::canvas_to_screen(rect->anchored_position);
  EXPECT_EQ(screen.events[0].phase, PointerPhase::Down);
  EXPECT_EQ(screen.events[1].phase, PointerPhase::Up);
  for (const auto& e : screen.events) {
    EXPECT_NEAR(e.at.x, centre.x, 1);
    EXPECT_NEAR(e.at.y, centre.y, 1);
  }
  EXPECT_GE(screen.events[0].frame, stopped + splitfire::autoplay::Pacing{}.settle_frames);
  EXPECT_GE(screen.events[1].frame - screen.events[0].frame, 3u);
}

TEST(AutoplayBot, OnTheTitleBuysTheLowestLevelAffordableUpgradeBeforeStarting) {
  BotScreen screen;
  screen.Button(Role::Start, {540, 1560});
  struct Cell {
    const char* level;
    bool hinted;
  };
  // Fire power costs more than fire rate; income is cheap but its hint is off (not affordable).
  const Cell cells[4] = {{"Lv.3", true}, {"Lv.2", true}, {"Lv.1", false}, {"Lv.2", false}};
  std::vector<GameObject*> hints;
  for (int slot = 1; slot <= 4; ++slot) {
    auto& b = screen.Button(Role::Upgrade, {150.0f + 260 * (slot - 1), 1090}, slot);
    auto& face = screen.context().scene().create("Face", &b.game_object());
    face.add_component<engine::RectTransform>().stretch();
    auto& lv = screen.context().scene().create("Lv", &face);
    lv.add_component<engine::RectTransform>().stretch();
    lv.add_component<engine::UiText>(cells[slot - 1].level, 40);
    auto& hint = screen.context().scene().create("Tishi", &face);
    hint.add_component<engine::RectTransform>(Vec2{1, 1}, Vec2{0, 0}, Vec2{40, 40});
    hint.set_active(cells[slot - 1].hinted);
    hints.push_back(&hint);
  }
  screen.Run(100);
  EXPECT_EQ(screen.clicks, std::vector<std::string>{NameOf(Role::Upgrade, 2)});
  for (auto* h : hints) h->set_active(false);  // the coins are spent
  screen.Run(120);
  // With nothing affordable left, the lowest level is pressed once for the coin exchange (that
  // this screen has not got), then the level starts.
  EXPECT_EQ(screen.clicks, (std::vector<std::string>{NameOf(Role::Upgrade, 2), NameOf(Role::Upgrade, 3),
                                                     NameOf(Role::Start)}));
}

TEST(AutoplayBot, LeavesAloneButtonsItDoesNotKnowOrCannotReallyPress) {
  BotScreen screen;
  const auto& claim = Named(Role::Claim);
  screen.Button(screen.Panel(claim.panel), "ClaimX3", {540, 300});      // an ad: never pressed
  screen.Button(screen.canvas(), std::string(claim.name), {540, 500});  // the right name, no panel
  screen.Button(Role::Start, {540, 700}).interactable = false;
  auto& faded = screen.Panel(Named(Role::Confirm).panel);
  faded.add_component<engine::UiGroup>().alpha = 0.5f;
  screen.Button(Role::Confirm, {540, 1000});
  screen.Button(Role::Revive, {540, 1400});
  auto& revive_panel = screen.Panel(Named(Role::Revive).panel);
  auto& cover = screen.context().scene().create("Cover", &revive_panel);  // drawn over the revive button
  cover.add_component<engine::RectTransform>(Vec2{0, 0}, engine::screen_to_canvas({540, 1400}),
                                             Vec2{600, 400});
  cover.add_component<engine::UiImage>();
  screen.Button(Role::GiveUp, {540, 1800}).game_object().set_active(false);
  auto& give_up = screen.Button(Role::GiveUp, {540, 1800});
  give_up.on_click = [&] {
    screen.clicks.push_back("give up");
    give_up.game_object().set_active(false);
  };

  screen.Run(240);
  // Only the one plain, uncovered, known button: with the revive covered the bot gives up
  // through what it can reach.
  EXPECT_EQ(screen.clicks, std::vector<std::string>{"give up"});
}

// A death panel that the test opens again and again; each press closes it.
TEST(AutoplayBot, RevivesAfterTheFirstTwoDeathsOfALevelAndGivesUpAfterTheThird) {
  BotScreen screen;
  auto& dead = screen.Panel(Named(Role::Revive).panel);
  screen.Button(Role::Revive, {540, 1000}).on_click = [&] {
    screen.clicks.push_back("revive");
    dead.set_active(false);
  };
  screen.Button(Role::GiveUp, {540, 1300}).on_click = [&] {
    screen.clicks.push_back("give up");
    dead.set_active(false);
  };
  auto& title = screen.Panel(Named(Role::Start).panel);
  screen.Button(Role::Start, {540, 1500}).on_click = [&] {
    screen.clicks.push_back("start");
    title.set_active(false);
  };
  title.set_active(false);

  auto die = [&] {
    dead.set_active(true);
    screen.Run(120);
  };
  die(), die(), die();
  title.set_active(true);  // back on the title: a new level
  screen.Run(120);
  die();
  EXPECT_EQ(screen.clicks, (std::vector<std::string>{"revive", "revive", "give up", "start", "revive"}));
}

// The perk panel: a card first, then the confirm; the card comes from the run's seed.
std::string PerkOfRun(std::uint64_t seed) {
  BotScreen screen(seed);
  for (int slot = 1; slot <= 3; ++slot) screen.Button(Role::PerkSlot, {200.0f + 340 * (slot - 1), 900}, slot);
  auto& perks = screen.Panel(Named(Role::PerkConfirm).panel);
  screen.Button(Role::PerkConfirm, {540, 1500}).on_click = [&] {
    screen.clicks.push_back("ok");
    perks.set_active(false);
  };
  screen.Run(200);
  if (screen.clicks.size() != 2 || screen.clicks[1] != "ok")
    return "bad order: " + std::to_string(screen.clicks.size());
  return screen.clicks[0];
}

TEST(AutoplayBot, PicksAPerkByTheRunsSeedThenConfirmsIt) {
  std::set<std::string> picked;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    std::string perk = PerkOfRun(seed);
    ASSERT_NE(perk.rfind("bad order", 0), 0u) << perk;
    EXPECT_EQ(PerkOfRun(seed), perk) << "seed " << seed;
    picked.insert(perk);
  }
  EXPECT_GE(picked.size(), 2u);  // the seed does choose
}

// A ship and viruses in the playfield, no interface over them.
struct Field {
  BotScreen screen;
  GameObject& ship = screen.context().scene().create("VirusPlayer");
  Field(Vec2 at) {
    ship.set_tag("Player");
    ship.transform().set_position({at.x, at.y, 0});
  }
  void Virus(Vec2 at) {
    auto& v = screen.context().scene().create("Virus1");
    v.set_tag("Virus");
    v.transform().set_position({at.x, at.y, 0});
  }
  void Block(Vec2 at) {
    auto& b = screen.context().scene().create("Nengliang");
    b.set_tag("Nengliang");
    b.transform().set_position({at.x, at.y, 0});
  }
  Vec2 Screen(Vec2 world) { return engine::world_to_screen(screen.context(), world); }
};

TEST(AutoplayBot, GrabsTheShipItselfThenMovesTheFingerAwayFromAVirusClosingIn) {
  Field field({0, -6.4f});
  field.Virus({0.2f, -4.6f});  // just above, a little to the right
  field.screen.Run(40);
  auto& ev = field.screen.events;
  ASSERT_GE(ev.size(), 2u);
  const Vec2 ship = field.Screen({0, -6.4f});
  EXPECT_EQ(ev[0].phase, PointerPhase::Down);
  EXPECT_NEAR(ev[0].at.x, ship.x, 1);
  EXPECT_NEAR(ev[0].at.y, ship.y, 1);
  for (std::size_t i = 1; i < ev.size(); ++i) EXPECT_EQ(ev[i].phase, PointerPhase::Move);
  // Where the finger leads the ship is well clear of the virus.
  Vec2 goal = engine::screen_to_world(field.screen.context(), ev.back().at);
  EXPECT_GT(Vec2::distance(goal, {0.2f, -4.6f}), 1.8f) << goal.x << ", " << goal.y;
}

TEST(AutoplayBot, LinesUpUnderTheNextVirusWhenNothingIsClose) {
  Field field({0, -6.4f});
  field.Virus({3, 6});
  field.Virus({-2, 8});
  field.screen.Run(60);
  auto& ev = field.screen.events;
  ASSERT_GE(ev.size(), 2u);
  EXPECT_NEAR(ev.back().at.x, field.Screen({3, 0}).x, 25);
}

TEST(AutoplayBot, GoesForEnergyBlocksOnlyWhereNoVirusIsNear) {
  struct Case {
    bool guarded;  // a virus sits right by the blocks
    bool takes;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    Field field({0, -6.4f});
    field.Virus({0, 8});  // the next target, straight above
    // Within a drag's reach of the ship: this field's ship does not follow the finger.
    for (float dy : {-0.3f, 0.0f, 0.3f}) field.Block({1.8f, -6.4f + dy});
    if (c.guarded) field.Virus({1.8f, -5.2f});
    field.screen.Run(90);
    auto& ev = field.screen.events;
    ASSERT_GE(ev.size(), 2u);
    Vec2 goal = engine::screen_to_world(field.screen.context(), ev.back().at);
    if (c.takes)
      EXPECT_NEAR(goal.x, 1.8f, 0.5f) << "off the target's column for the blocks";
    else
      EXPECT_LT(goal.x, 0.9f) << "the virus keeps it away";
  }
}

TEST(AutoplayBot, LetsGoOfTheShipBeforeReachingForAButton) {
  Field field({0, -6.4f});
  field.Virus({1, 5});
  field.screen.Run(20);
  ASSERT_FALSE(field.screen.events.empty());
  ASSERT_EQ(field.screen.events[0].phase, PointerPhase::Down);
  auto& revive = field.screen.Button(Role::Revive, {540, 400});  // the ship was hit mid-drag
  revive.on_click = [&] {
    field.screen.clicks.push_back("revive");
    revive.game_object().set_active(false);
    field.screen.context().scene().find("Virus1")->set_active(false);
  };
  field.screen.Run(80);
  auto& ev = field.screen.events;
  std::vector<PointerPhase> presses;
  for (const auto& e : ev)
    if (e.phase != PointerPhase::Move) presses.push_back(e.phase);
  EXPECT_EQ(presses, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up, PointerPhase::Down,
                                                PointerPhase::Up}));
  EXPECT_EQ(field.screen.clicks, std::vector<std::string>{"revive"});
}

}  // namespace

namespace {

// The stamina window as the bot reads it: diamonds first, then the ad, and only then the close.
TEST(AutoplayStaminaWindow, ChoosesADiamondThenConfirmsElseTheAdElseCloses) {
  using splitfire::autoplay::SeenButton;
  using splitfire::autoplay::Sight;
  struct Case {
    int owned, chosen;
    bool ad;
    Role expected;
  };
  for (Case c : {Case{5, 0, true, Role::ExchangePlus}, Case{5, 1, true, Role::ExchangeConfirm},
                 Case{0, 0, true, Role::StaminaAd}, Case{0, 0, false, Role::NoStamina}}) {
    Sight sight;
    auto add = [&](Role role) {
      SeenButton b;
      b.role = role;
      b.owned = c.owned;
      b.chosen = c.chosen;
      sight.buttons.push_back(b);
    };
    add(Role::NoStamina);
    add(Role::ExchangePlus);
    add(Role::ExchangeConfirm);
    if (c.ad) add(Role::StaminaAd);
    const SeenButton* pick = splitfire::autoplay::StaminaWindowChoice(sight);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->role, c.expected) << c.owned << " " << c.chosen << " " << c.ad;
  }
}

}  // namespace

namespace {

using splitfire::autoplay::SeenButton;
using splitfire::autoplay::Sight;

struct Shown {
  Role role;
  int slot = 0;
  bool hinted = false;
  int owned = 0, chosen = 0;
};

Sight SightOf(std::initializer_list<Shown> shown) {
  Sight sight;
  std::uint64_t id = 1;
  for (const Shown& s : shown) {
    SeenButton b;
    b.role = s.role;
    b.slot = s.slot;
    b.id = id++;
    b.hinted = s.hinted;
    b.owned = s.owned;
    b.chosen = s.chosen;
    sight.buttons.push_back(b);
  }
  return sight;
}

TEST(AutoplayCoinExchange, PaysOneDiamondOnceAndOnlyAsksWhenNothingIsAffordable) {
  splitfire::autoplay::CoinExchange exchange;
  auto window = [](int owned, int chosen) {
    return SightOf({{Role::CoinExchangePlus, 0, false, owned, chosen},
                    {Role::CoinExchangeMinus, 0, false, owned, chosen},
                    {Role::CoinExchangeConfirm, 0, false, owned, chosen},
                    {Role::CoinExchangeClose}});
  };
  struct Case {
    int owned, chosen;
    Role expected;
  };
  for (Case c : {Case{0, 0, Role::CoinExchangeClose}, Case{5, 0, Role::CoinExchangePlus},
                 Case{5, 3, Role::CoinExchangeMinus}, Case{5, 1, Role::CoinExchangeConfirm}}) {
    const Sight sight = window(c.owned, c.chosen);
    const SeenButton* pick = exchange.Next(sight);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->role, c.expected) << c.owned << " " << c.chosen;
  }

  // On the title: an affordable upgrade is the upgrades' business; with none, the lowest level
  // is pressed, once a visit.
  const Sight affordable = SightOf({{Role::Start}, {Role::Upgrade, 1, true}, {Role::Upgrade, 2, false}});
  EXPECT_EQ(exchange.Next(affordable), nullptr);
  Sight broke = SightOf({{Role::Start}, {Role::Upgrade, 1}, {Role::Upgrade, 2}});
  broke.buttons[1].level = 3;
  broke.buttons[2].level = 2;
  const SeenButton* ask = exchange.Next(broke);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->slot, 2);
  exchange.Pressed(*ask);
  EXPECT_EQ(exchange.Next(broke), nullptr);

  // Once a confirm has paid, the window is only closed, on every later visit too.
  const Sight ready = window(5, 1);
  exchange.Pressed(*exchange.Next(ready));
  EXPECT_TRUE(exchange.Paid());
  EXPECT_EQ(exchange.Next(ready)->role, Role::CoinExchangeClose);
  Sight level;
  level.viruses.push_back({});
  exchange.Saw(level);
  EXPECT_EQ(exchange.Next(broke), nullptr);
}

// The settings window as the bot goes through it: each switch twice, then away from the marked
// language and back to it; with no language marked it leaves the languages alone.
TEST(AutoplaySettings, FlipsEachSwitchTwiceAndReturnsToTheLanguageItFound) {
  for (bool marked : {true, false}) {
    splitfire::autoplay::SettingsVisit visit;
    int current = marked ? 1 : 0;  // the slot of the language marked as current
    std::vector<std::pair<Role, int>> presses;
    for (int step = 0; step < 20 && !visit.Done(); ++step) {
      const Sight sight = presses.empty() || presses.back().first != Role::SettingsClose
                              ? SightOf({{Role::SettingsSound},
                                         {Role::SettingsMusic},
                                         {Role::SettingsLanguage, 9, current == 9},
                                         {Role::SettingsLanguage, 1, current == 1},
                                         {Role::SettingsClose}})
                              : SightOf({{Role::Start}, {Role::MenuButton}});
      const SeenButton* b = visit.Next(sight);
      if (!b) continue;
      presses.push_back({b->role, b->slot});
      visit.Pressed(*b);
      if (b->role == Role::SettingsLanguage && marked) current = b->slot;
    }
    std::vector<std::pair<Role, int>> expected = {{Role::SettingsSound, 0},
                                                  {Role::SettingsSound, 0},
                                                  {Role::SettingsMusic, 0},
                                                  {Role::SettingsMusic, 0}};
    if (marked) expected.insert(expected.end(), {{Role::SettingsLanguage, 9}, {Role::SettingsLanguage, 1}});
    expected.push_back({Role::SettingsClose, 0});
    EXPECT_EQ(presses, expected) << (marked ? "marked" : "none marked");
    EXPECT_TRUE(visit.Done());
  }
}

// Each ad is taken the first time it stands beside its plain button, the plain one after that;
// a plain button with no ad beside it (or its ad not on screen) stays the choice.
TEST(AutoplayAds, EachAdOnceASessionThenThePlainButton) {
  splitfire::autoplay::AdPlan ads;
  const Sight confirm = SightOf({{Role::Confirm}, {Role::ClaimTriple}});
  EXPECT_EQ(ads.Instead(confirm, &confirm.buttons[0])->role, Role::Confirm);
  // A task's claim on the sign-in screen is not the seven-day gift: its doubled button is not for it.
  const Sight task = SightOf({{Role::DailyClaim}, {Role::GiftDoubled}});
  EXPECT_EQ(ads.Instead(task, &task.buttons[0])->role, Role::DailyClaim);
  struct Case {
    Role plain;
    int slot;
    Role ad;
  };
  for (Case c : {Case{Role::Claim, 0, Role::ClaimTriple}, Case{Role::Revive, 0, Role::ReviveBoosted},
                 Case{Role::DailyDismiss, 0, Role::WheelTriple}, Case{Role::DailyClaim, 1, Role::GiftDoubled},
                 // closing the wheel while its spin (no longer free) is offered
                 Case{Role::DailyClose, 0, Role::WheelSpin}}) {
    const Sight offered = SightOf({{c.plain, c.slot}, {c.ad}});
    const Sight plain_only = SightOf({{c.plain, c.slot}});
    EXPECT_EQ(ads.Instead(plain_only, &plain_only.buttons[0])->role, c.plain);
    const SeenButton* first = ads.Instead(offered, &offered.buttons[0]);
    EXPECT_EQ(first->role, c.ad);
    ads.Pressed(*first);
    EXPECT_EQ(ads.Instead(offered, &offered.buttons[0])->role, c.plain);
  }
  EXPECT_EQ(ads.Watched(), 5);
}

// With the free spin gone the wheel is opened again once for the ad's spin; a marked wheel is
// left to the daily round, and after the ad's spin the wheel is not opened again.
TEST(AutoplayAds, OpensTheWheelAgainOnceForTheSpinThroughTheAd) {
  const Sight marked = SightOf({{Role::Start}, {Role::DailyOpen, 2, true}});
  const Sight unmarked = SightOf({{Role::Start}, {Role::DailyOpen, 2, false}});
  splitfire::autoplay::AdPlan ads;
  EXPECT_EQ(ads.WheelAgain(marked), nullptr);
  const SeenButton* wheel = ads.WheelAgain(unmarked);
  ASSERT_NE(wheel, nullptr);
  ads.Pressed(*wheel);
  EXPECT_EQ(ads.WheelAgain(unmarked), nullptr) << "opened once a session, even if no spin was there";

  splitfire::autoplay::AdPlan spun;
  spun.Pressed(SightOf({{Role::WheelSpin, 0, false}}).buttons[0]);
  EXPECT_EQ(spun.WheelAgain(unmarked), nullptr);
}

// Today's offer on the title's try-out card: bought once the title's diamonds pay its price, the
// free try taken when the card shows the gift, else the card is closed; the price seen is kept, so
// the card is opened again only when the diamonds have grown enough.
TEST(AutoplayShop, BuysTodaysOfferOnlyWhenTheDiamondsPayForItAndOnce) {
  auto title = [](int diamonds, bool gift) {
    Sight s = SightOf({{Role::Start}, {Role::WeaponsOpen}, {Role::TryOutOpen, 0, gift}});
    s.title_diamonds = diamonds;
    return s;
  };
  auto card = [](int diamonds, bool gift) {
    Sight s = SightOf({{Role::TryOutTake, 0, gift}, {Role::OfferBuy}, {Role::TryOutClose}});
    s.buttons[1].price = 140;
    s.title_diamonds = diamonds;
    return s;
  };
  splitfire::autoplay::ShopPlan shop;
  ASSERT_EQ(shop.Next(title(100, true)).button->role, Role::TryOutOpen);
  const Sight poor = card(100, true);
  const SeenButton* take = shop.Next(poor).button;
  ASSERT_EQ(take->role, Role::TryOutTake);
  shop.Pressed(*take);
  EXPECT_EQ(shop.Next(card(100, false)).button->role, Role::TryOutClose);
  EXPECT_FALSE(shop.Next(title(139, false)).handled) << "the card is not opened for a price not paid";
  EXPECT_EQ(shop.Next(title(140, false)).button->role, Role::TryOutOpen);
  const Sight rich = card(140, false);
  const SeenButton* buy = shop.Next(rich).button;
  ASSERT_EQ(buy->role, Role::OfferBuy);
  shop.Pressed(*buy);
  EXPECT_EQ(shop.Next(card(500, false)).button->role, Role::TryOutClose);
  EXPECT_FALSE(shop.Next(title(500, false)).handled);
}

// In the weapon panel: another owned weapon is picked once a session, the newest first, never the
// bare ship; the offer strip's ad try-out only on a visit after the free try is gone.
TEST(AutoplayShop, SwitchesToAnotherOwnedWeaponOnceAndTakesTheAdTryOutOnceTheGiftIsGone) {
  auto panel = [](std::initializer_list<Shown> cells) {
    Sight s = SightOf(cells);
    for (Role r : {Role::ShopAdTryOut, Role::WeaponsClose}) s.buttons.push_back(SightOf({{r}}).buttons[0]);
    for (std::size_t i = 0; i < s.buttons.size(); ++i) s.buttons[i].id = i + 1;
    return s;
  };
  const Sight two = panel({{Role::WeaponSelect, 0}, {Role::WeaponSelect, 1, true}});
  const Sight three =
      panel({{Role::WeaponSelect, 0}, {Role::WeaponSelect, 1, true}, {Role::WeaponSelect, 4}});
  const Sight gift_title = SightOf({{Role::Start}, {Role::WeaponsOpen}, {Role::TryOutOpen, 0, true}});
  const Sight bare_title = SightOf({{Role::Start}, {Role::WeaponsOpen}, {Role::TryOutOpen, 0, false}});

  splitfire::autoplay::ShopPlan shop;
  shop.Next(gift_title);
  EXPECT_EQ(shop.Next(two).button->role, Role::WeaponsClose)
      << "no switch to the bare ship, no ad while a gift waits";
  const SeenButton* other = shop.Next(three).button;
  ASSERT_EQ(other->role, Role::WeaponSelect);
  EXPECT_EQ(other->slot, 4);
  shop.Pressed(*other);
  const Sight switched =
      panel({{Role::WeaponSelect, 0}, {Role::WeaponSelect, 1}, {Role::WeaponSelect, 4, true}});
  EXPECT_EQ(shop.Next(switched).button->role, Role::WeaponsClose);

  const SeenButton* open = shop.Next(bare_title).button;
  ASSERT_EQ(open->role, Role::WeaponsOpen) << "the panel is opened for the ad's try-out";
  shop.Pressed(*open);
  const SeenButton* ad = shop.Next(switched).button;
  ASSERT_EQ(ad->role, Role::ShopAdTryOut);
  shop.Pressed(*ad);
  EXPECT_EQ(shop.Next(switched).button->role, Role::WeaponsClose);
  Sight level;
  level.viruses.push_back({});
  shop.Saw(level);
  const SeenButton* next = shop.Next(bare_title).button;
  EXPECT_TRUE(!next || next->role != Role::WeaponsOpen) << "one ad try-out a session";
}

// A handbook that answers the bot's presses: the side menu, the two pages of cells, a kind's page
// whose claim shows while its bar is full.
struct Handbook {
  struct Cell {
    bool met = false, full = false;
  };
  std::map<std::pair<int, int>, Cell> cells;  // (page, slot)
  bool drawer = false, list = false;
  int page = 1, detail = 0;
  std::vector<std::pair<int, int>> opened;  // kinds' pages opened, in order
  int claims = 0;

  Sight Look() const {
    Sight sight;
    auto add = [&](Role role, int slot = 0, bool hinted = false, bool full = false) {
      SeenButton b;
      b.role = role;
      b.slot = slot;
      b.id = sight.buttons.size() + 1;
      b.hinted = hinted;
      b.full = full;
      sight.buttons.push_back(b);
    };
    if (detail) {
      add(Role::HandbookClose, 2);
      if (cells.at({page, detail}).full) add(Role::HandbookClaim);
    } else if (list) {
      sight.handbook_page = page;
      add(Role::HandbookClose, 1);
      add(Role::HandbookNextPage);
      add(Role::HandbookPrevPage);
      for (const auto& [at, c] : cells)
        if (at.first == page) add(Role::HandbookCell, at.second, c.met, c.full);
    } else {
      add(Role::Start);
      add(Role::MenuButton);
      if (drawer) add(Role::OpenHandbook);
    }
    return sight;
  }
  void Press(const SeenButton& b) {
    switch (b.role) {
      case Role::MenuButton:
        drawer = !drawer;
        break;
      case Role::OpenHandbook:
        list = true;
        break;
      case Role::HandbookNextPage:
        page = 2;
        break;
      case Role::HandbookPrevPage:
        page = 1;
        break;
      case Role::HandbookCell:
        if (cells.at({page, b.slot}).met) detail = b.slot, opened.push_back({page, b.slot});
        break;
      case Role::HandbookClaim:
        ++claims, cells.at({page, detail}).full = false;
        break;
      case Role::HandbookClose:
        if (b.slot == 2)
          detail = 0;
        else
          list = false;
        break;
      default:
        break;
    }
  }
  // One visit of the title; false if the bot did not finish it in reason.
  bool Visit(splitfire::autoplay::HandbookVisit& visit) {
    visit.NewTitleVisit();
    for (int step = 0; step < 60; ++step) {
      const Sight sight = Look();
      const SeenButton* b = visit.Next(sight);
      if (!b) return !list && !drawer;
      Press(*b);
      visit.Pressed(*b);
    }
    return false;
  }
};

TEST(AutoplayHandbook, LooksAtEachMetKindOnceThenOnlyWhereABarIsFullAndClaimsThere) {
  Handbook book;
  book.cells[{1, 1}] = {true, false};
  book.cells[{1, 2}] = {false, false};  // not met: its cell shows "?"
  book.cells[{2, 8}] = {true, true};
  splitfire::autoplay::HandbookVisit visit;
  ASSERT_TRUE(book.Visit(visit));
  EXPECT_EQ(book.opened, (std::vector<std::pair<int, int>>{{1, 1}, {2, 8}}));
  EXPECT_EQ(book.claims, 1);
  EXPECT_EQ(book.page, 1) << "turned back before closing";

  book.opened.clear();
  ASSERT_TRUE(book.Visit(visit));  // the next title visit leaves the handbook alone
  EXPECT_TRUE(book.opened.empty());
  EXPECT_FALSE(book.drawer);

  book.cells[{1, 2}].met = true;   // met since
  book.cells[{2, 8}].full = true;  // a reward again
  ASSERT_TRUE(book.Visit(visit));
  EXPECT_EQ(book.opened, (std::vector<std::pair<int, int>>{{1, 2}, {2, 8}}));
  EXPECT_EQ(book.claims, 2);
}

}  // namespace
