// A controller and the pause card in the game as the binary builds it: the pad steers like
// the arrows, A presses the main button of the screen on top, B is Escape, Start, P and focus
// loss pause, and the card's switches and quit act as a player would use them.
#include "ui/pause_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_view.h"
#include "engine/gamepad.h"
#include "engine/input_script.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/window.h"
#include "flow/reset_game_plan.h"
#include "flow/virus_game_mrg.h"
#include "player/virus_player.h"
#include "presentation/tingdun.h"
#include "save/save_json.h"
#include "tests/support/game_scene_world.h"
#include "ui/main_button.h"
#include "waves/virus_mrg.h"

namespace {

using splitfire::autoplay::Role;

// The base class is constructed first, so its context exists when the pad is attached to that
// context's input.
struct PadGame : GameSceneWorld {
  engine::Gamepad pad{context->input()};

  void Frames(int n) {
    for (int i = 0; i < n; ++i) context->frame(1.0 / 60);
  }
  // The result points into one static Sight that each call refreshes, so use it before calling
  // Seen again. It is null when no button with that role is in view.
  const splitfire::autoplay::SeenButton* Seen(Role role) {
    static splitfire::autoplay::Sight sight;
    splitfire::autoplay::Look(*context, sight);
    return sight.button(role);
  }
  bool Tap(Role role) {
    const auto* b = Seen(role);
    if (!b) return false;
    // The centre is copied because the frames that follow may move or remove the button.
    const engine::Vec2 at = b->centre;
    context->input().inject_pointer(engine::PointerPhase::Down, at);
    Frames(2);
    context->input().inject_pointer(engine::PointerPhase::Up, at);
    Frames(2);
    return true;
  }
  // Both the press and the release are followed by frames, so the game gets to see each of them.
  void Press(engine::PadButton button) {
    pad.button(button, true);
    Frames(2);
    pad.button(button, false);
    Frames(2);
  }
  void Key(engine::Key key) {
    context->input().inject_key(key, true);
    Frames(1);
    context->input().inject_key(key, false);
    Frames(1);
  }
  // The intro and the first day's screens open over the title by themselves; close them as a
  // player would.
  void ClearTitle() {
    // Up to 30 rounds of half a second. The || chain stops at the first button that takes the tap,
    // so a round closes at most one thing: the intro's Next, then a reward popup, then a daily
    // screen.
    for (int i = 0; i < 30 && !Seen(Role::Start); ++i) {
      if (!Tap(Role::Next) && !Tap(Role::DailyDismiss)) Tap(Role::DailyClose);
      Step(0.5);
    }
    ASSERT_NE(Seen(Role::Start), nullptr);
  }
  // Start is pressed with the pad's A, which relies on ClearTitle having left the title's start as
  // the main button. Without the shield a virus could end the run while a test is measuring.
  void StartLevel(bool shield = true) {
    Step(5);
    ClearTitle();
    Press(engine::PadButton::A);
    Step(1);
    ASSERT_EQ(VirusGameMrg::instance->State(), VirusGameState::GamePlay);
    if (shield) VirusPlayer::instance->Invincible(true);  // the tests time the ship, not the viruses
  }
  float ShipX() const { return VirusPlayer::instance->transform().position().x; }
  // Where the ship and every live virus are.
  std::vector<engine::Vec3> Field() const {
    // The ship is always the first entry, so a size above 1 means that at least one virus is
    // alive.
    std::vector<engine::Vec3> out{VirusPlayer::instance->transform().position()};
    for (auto* v : splitfire::VirusMrg::Instance()._virusObjects) out.push_back(v->transform().position());
    return out;
  }
  // Checks the card and the clock together: a card that shows as paused while game time still runs
  // does not count.
  bool Paused() const { return PauseCard::instance->Paused() && context->time().time_scale() == 0; }
};

// Gives an empty string when no button is the main one, as in play.
std::string MainButtonName(engine::Context& context) {
  engine::UiButton* b = ui_kit::MainButton(context);
  return b ? b->game_object().name() : "";
}

TEST(PadAndPause, ConfirmPressesTheMainButtonOfTheScreenOnTop) {
  PadGame game;
  game.Step(5);
  // The sign-in screen covers the title's start: its claim is the main button, not start.
  ASSERT_EQ(MainButtonName(*game.context), "QiandaoClaim");
  game.Press(engine::PadButton::A);
  game.Step(0.5);
  EXPECT_NE(game.Seen(Role::DailyDismiss), nullptr) << "the claim opened its reward popup";

  // A alone works through the first day's screens: the popup's confirm, the other marked
  // claims (not the spent sign-in), and with nothing left to claim the screen's close, until
  // the title's start is on top.
  std::string pressed;
  // Each press adds the button's name and one space, so the log serves as the failure message and
  // its spaces count the presses. Twenty rounds keep a screen that never closes from hanging the
  // test.
  for (int i = 0; i < 20 && MainButtonName(*game.context) != "StartButton"; ++i) {
    pressed += MainButtonName(*game.context) + " ";
    game.Press(engine::PadButton::A);
    game.Step(0.5);
  }
  ASSERT_EQ(MainButtonName(*game.context), "StartButton") << pressed;
  EXPECT_EQ(pressed.find("QiandaoClaim"), std::string::npos) << pressed;
  EXPECT_NE(pressed.find("Close"), std::string::npos) << pressed;
  game.Key(engine::Key::Enter);  // the keyboard's confirm is the same key
  game.Step(1);
  ASSERT_EQ(VirusGameMrg::instance->State(), VirusGameState::GamePlay);

  // After a death the plain revive is the main button (the ad revive is not).
  VirusPlayer* ship = VirusPlayer::instance;
  splitfire::VirusData data{8, 1000000, 0, {0, -1, 0}, 2};
  // The virus appears right on the ship, which has no shield in this test, so the collision kills
  // it.
  engine::GameObject* virus =
      splitfire::VirusMrg::Instance().SpawnVirus("NormalVirus", data, ship->transform().position(), true);
  ASSERT_NE(virus, nullptr);
  game.Step(0.1);
  ASSERT_TRUE(ResetGamePlan::instance->IsOpen());
  // The virus is moved away before the revive; left in place, it would touch the ship again as
  // soon as it returned.
  virus->transform().set_position({0, 8, 0});
  game.Step(0.5);
  EXPECT_EQ(MainButtonName(*game.context), "Revive");
  game.Press(engine::PadButton::A);
  game.Step(0.5);
  EXPECT_FALSE(ResetGamePlan::instance->IsOpen());
  EXPECT_TRUE(ship->game_object().active_self());
  // Three confirms happen outside the loop: the sign-in claim, the Enter key and the revive. If
  // the loop pressed four buttons, the log holds four spaces and the count must be 7.
  EXPECT_EQ(game.context->scene().find_object_of_type<ui_kit::ConfirmKey>()->presses,
            3 + static_cast<int>(std::count(pressed.begin(), pressed.end(), ' ')));
}

TEST(PadAndPause, StickAndDpadSteerTheShipAsTheArrowKeysDo) {
  PadGame game;
  game.StartLevel();
  EXPECT_EQ(MainButtonName(*game.context), "") << "A does nothing in play";
  // Returns the distance covered over 12 held frames plus one after letting go. That last frame
  // lets the release take effect, so the next measurement starts with nothing held.
  auto moved = [&](auto hold, auto let_go) {
    const float x0 = game.ShipX();
    hold();
    game.Frames(12);
    let_go();
    game.Frames(1);
    return game.ShipX() - x0;
  };
  const float by_key = moved([&] { game.context->input().inject_key(engine::Key::Left, true); },
                             [&] { game.context->input().inject_key(engine::Key::Left, false); });
  ASSERT_LT(by_key, -0.1f);
  // A stick at -0.6 must move the ship as far as the key does, so beyond the dead zone it acts as
  // on or off, not in proportion.
  EXPECT_NEAR(moved([&] { game.pad.axis(engine::PadAxis::LeftX, -0.6f); },
                    [&] { game.pad.axis(engine::PadAxis::LeftX, 0); }),
              by_key, 1e-3f);
  // Moving right must mirror the left key's distance, hence the changed sign.
  EXPECT_NEAR(moved([&] { game.pad.button(engine::PadButton::DpadRight, true); },
                    [&] { game.pad.button(engine::PadButton::DpadRight, false); }),
              -by_key, 1e-3f);
  EXPECT_FLOAT_EQ(moved([&] { game.pad.axis(engine::PadAxis::LeftX, 0.2f); },
                        [&] { game.pad.axis(engine::PadAxis::LeftX, 0); }),
                  0)
      << "inside the dead zone";
}

TEST(PadAndPause, StartPAndFocusLossPauseOnlyInPlayAndTheCardHoldsTheGame) {
  PadGame game;
  game.Step(5);
  game.Key(engine::Key::P);
  game.context->input().inject_focus(false);
  game.Frames(1);
  EXPECT_FALSE(PauseCard::instance->IsOpen()) << "the title does not pause";
  // Focus is given back so that the later loss is a fresh change.
  game.context->input().inject_focus(true);

  game.ClearTitle();
  game.Press(engine::PadButton::A);
  game.Step(1);
  ASSERT_EQ(VirusGameMrg::instance->State(), VirusGameState::GamePlay);

  // The 1.0 hit-stop runs out during the 2.5 seconds spent behind the card. If its end set the
  // time scale back to 1, the clock and field comparisons below would fail.
  Tingdun::instance->tingdunGjiLong(1.0f);  // a hit-stop that ends behind the card
  game.Press(engine::PadButton::Start);
  ASSERT_TRUE(game.Paused());
  game.Step(0.5);  // the card scales in, in real time
  const double t = game.context->time().time();
  const auto field = game.Field();
  ASSERT_GT(field.size(), 1u) << "viruses are in the field";
  game.context->input().inject_key(engine::Key::Right, true);  // steering does nothing meanwhile
  game.Step(2);
  game.context->input().inject_key(engine::Key::Right, false);
  game.Frames(1);
  // Exact equality is intended: at time scale 0 not even a small step may be added, and no ship or
  // virus may move.
  EXPECT_EQ(game.context->time().time(), t);
  EXPECT_EQ(game.Field(), field);
  EXPECT_EQ(MainButtonName(*game.context), "Resume");
  game.Key(engine::Key::P);
  EXPECT_FALSE(PauseCard::instance->Paused());
  EXPECT_EQ(game.context->time().time_scale(), 1);

  game.context->input().inject_focus(false);
  game.Frames(1);
  EXPECT_TRUE(game.Paused()) << "losing the focus pauses";
  game.context->input().inject_focus(true);
  game.Step(1);
  EXPECT_TRUE(game.Paused()) << "getting it back does not resume by itself";
  game.Press(engine::PadButton::A);
  EXPECT_FALSE(PauseCard::instance->Paused());
  // Paused turns false at once, while the card needs this time to scale out before IsOpen does.
  game.Step(0.5);
  EXPECT_FALSE(PauseCard::instance->IsOpen()) << "scaled out";
  EXPECT_GT(game.context->time().time(), t);
  // Start and the focus loss in play make two; P and the focus loss on the title must not count.
  EXPECT_EQ(PauseCard::instance->pauses, 2);
}

TEST(PadAndPause, TheCardsSwitchesFlipTheSavedFlagsAndItsQuitReturnsToTheTitle) {
  PadGame game;
  game.StartLevel();
  game.Key(engine::Key::Pause);
  game.Step(0.5);  // the card scales in
  ASSERT_TRUE(game.Paused());
  ASSERT_TRUE(game.Tap(Role::PauseSound));
  // Three taps take the music from on to off, on and off again, so an odd number ends at off and
  // shows that the switch works both ways.
  ASSERT_TRUE(game.Tap(Role::PauseMusic));
  ASSERT_TRUE(game.Tap(Role::PauseMusic));
  ASSERT_TRUE(game.Tap(Role::PauseMusic));
  PlayerSave saved;
  // Reads the stored file instead of the record in memory, which shows that the switches wrote
  // their change while the card was still open.
  auto text = game.context->storage().read_all(std::string(PlayerDataManager::jsonName) + ".Json");
  ASSERT_TRUE(text && SaveFromJson(*text, saved));
  EXPECT_FALSE(saved.yinxiaoKaiguan);
  EXPECT_FALSE(saved.yinyueKaiguan);
  EXPECT_TRUE(game.Paused()) << "the switches keep the card open";

  ASSERT_TRUE(game.Tap(Role::PauseQuit));
  game.Step(2);
  EXPECT_FALSE(PauseCard::instance->IsOpen());
  EXPECT_EQ(game.context->time().time_scale(), 1);
  const VirusGameState state = VirusGameMrg::instance->State();
  EXPECT_TRUE(state == VirusGameState::ShowTitle || state == VirusGameState::Upgrade)
      << static_cast<int>(state);
  EXPECT_NE(game.Seen(Role::Start), nullptr);
}

TEST(PadAndPause, BBacksOutAsEscapeDoes) {
  PadGame game;
  game.Step(1);
  // Checked before the press too, so the request found afterwards can only come from B.
  ASSERT_FALSE(engine::QuitRequest::of(*game.context).requested());
  game.Press(engine::PadButton::B);
  EXPECT_TRUE(engine::QuitRequest::of(*game.context).requested());
}

TEST(PadAndPause, ARecordOfPadPlayReplaysToTheSameState) {
  std::string record;
  std::uint64_t played = 0;
  std::uint64_t frames = 0;
  {
    // The block destroys the first game before the second is built, because managers are reached
    // through static instances. Only the text, hash and frame count outlive it.
    PadGame game;
    engine::InputRecorder recorder(*game.context);
    // The shield is a direct call and not input, so the record could not carry it and the replay
    // would drift from the played run.
    game.StartLevel(false);
    game.pad.axis(engine::PadAxis::LeftX, 0.9f);
    game.Step(0.5);
    game.pad.axis(engine::PadAxis::LeftY, -0.7f);
    game.Press(engine::PadButton::Start);
    game.Step(1);
    game.Press(engine::PadButton::A);
    game.Step(0.5);
    game.context->input().inject_focus(false);  // pauses: the replay must carry it
    game.Step(0.2);
    game.context->input().inject_focus(true);
    game.Press(engine::PadButton::A);
    // Letting go of both stick axes while the recorder still runs puts the releases into the
    // record too.
    game.pad.release_all();
    game.Step(2);
    record = recorder.text();
    // Hash and frame count are taken at the same moment, so the replay has to stop at exactly that
    // frame for the hashes to be comparable.
    played = game.context->scene().state_hash();
    frames = game.context->time().frame_count();
  }
  // The pad's Start appears in the record as the pause key, so the replay feeds input events and
  // never touches its own pad.
  EXPECT_NE(record.find("key-down pause"), std::string::npos);
  EXPECT_NE(record.find("focus-lost"), std::string::npos);
  auto parsed = engine::parse_input_script(record, "record");
  ASSERT_EQ(parsed.error, "");
  PadGame again;
  engine::InputReplay replay(std::move(parsed.events));
  while (again.context->time().frame_count() < frames) {
    // Events go in ahead of the frame that is to consume them; feeding them afterwards would shift
    // the input by one frame.
    replay.before_frame(*again.context);
    again.context->frame(1.0 / 60);
  }
  EXPECT_EQ(again.context->scene().state_hash(), played);
}

}  // namespace
