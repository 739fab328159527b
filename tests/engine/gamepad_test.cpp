// A controller drives the keys: the stick past its dead zone and the d-pad hold the arrows,
// the face buttons are the confirm, back and pause keys, and unplugging lets everything go;
// the vibration call rumbles what is plugged in.
#include "engine/gamepad.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/vibration.h"
#include "gamepad_sdl.h"

namespace {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;

// The keys held after the events so far, as "left up" etc.
std::string Held(engine::Input& input) {
  input.begin_frame();
  std::string out;
  for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Escape, Key::Pause})
    if (input.key_held(k)) {
      if (!out.empty()) out += ' ';
      out += engine::key_name(k);
    }
  return out;
}

TEST(Gamepad, StickLeansPressTheArrowsPastTheDeadZoneAndLetGoBelowTheLowerMark) {
  struct Case {
    float x, y;
    const char* held;
  };
  engine::Input input;
  engine::Gamepad pad(input);
  // One stick moving through a sequence: each step starts from the one before.
  for (Case c : {Case{0.2f, -0.2f, ""},           // resting drift
                 Case{0.5f, 0, "right"},          // past the dead zone
                 Case{0.3f, 0, "right"},          // eased back, still above the lower mark
                 Case{0.2f, 0, ""},               // below it
                 Case{-0.9f, -0.9f, "left up"},   // a diagonal holds two arrows
                 Case{0.9f, 0.9f, "right down"},  // flung across in one report
                 Case{0, 0, ""}}) {
    pad.axis(PadAxis::LeftX, c.x);
    pad.axis(PadAxis::LeftY, c.y);
    EXPECT_EQ(Held(input), c.held) << "stick at " << c.x << ", " << c.y;
  }
}

TEST(Gamepad, ButtonsAreConfirmBackAndPauseAndTheDpadIsTheArrows) {
  struct Case {
    PadButton button;
    const char* held;
  };
  for (Case c :
       {Case{PadButton::A, "enter"}, Case{PadButton::B, "escape"}, Case{PadButton::Start, "pause"},
        Case{PadButton::DpadLeft, "left"}, Case{PadButton::DpadDown, "down"}, Case{PadButton::X, ""}}) {
    engine::Input input;
    engine::Gamepad pad(input);
    pad.button(c.button, true);
    EXPECT_EQ(Held(input), c.held);
    pad.button(c.button, false);
    EXPECT_EQ(Held(input), "");
  }
}

TEST(Gamepad, AKeyHeldByTwoSourcesStaysDownUntilBothLetGoAndUnpluggingReleasesAll) {
  engine::Input input;
  engine::Gamepad pad(input);
  pad.button(PadButton::DpadLeft, true);
  pad.axis(PadAxis::LeftX, -1);
  pad.button(PadButton::DpadLeft, false);
  EXPECT_EQ(Held(input), "left") << "the stick still leans left";
  pad.axis(PadAxis::LeftX, 0);
  EXPECT_EQ(Held(input), "");

  pad.axis(PadAxis::LeftY, 1);
  pad.button(PadButton::A, true);
  pad.release_all();
  EXPECT_EQ(Held(input), "");
  EXPECT_TRUE(input.key_up(Key::Down));
  pad.axis(PadAxis::LeftY, 0.1f);  // a late report after the unplug changes nothing
  EXPECT_EQ(Held(input), "");
}

}  // namespace

namespace {

// The window's side, through SDL's virtual controller: plugged in, it is opened and drives the
// keys; unplugged mid-press, everything it held comes up.
TEST(GamepadHub, APluggedInControllerPressesKeysAndUnpluggingLetsThemGo) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  engine::Input input;
  {
    engine::GamepadHub hub(input);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    auto pump = [&] {
      SDL_GameControllerUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) hub.handle(e);
    };
    pump();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pump();
    EXPECT_EQ(Held(input), "left enter");
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // back inside the dead zone
    pump();
    EXPECT_EQ(Held(input), "enter");
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    pump();
    EXPECT_EQ(Held(input), "down enter");
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(Held(input), "") << "unplugged";
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

struct Rumbles {
  int calls = 0;
  Uint16 low = 0, high = 0;
};

TEST(Vibration, RumblesTheControllersTheWindowOpenedAndNothingWithoutThem) {
  engine::Vibration vibration;
  vibration.vibrate_short();  // no controller subsystem at all, as in a headless run
  EXPECT_EQ(vibration.last_rumbled(), 0);

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  engine::Input input;
  {
    engine::GamepadHub hub(input);
    vibration.vibrate_short();
    EXPECT_EQ(vibration.last_rumbled(), 0) << "no controller plugged in";

    Rumbles felt;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &felt;
    desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
      auto* r = static_cast<Rumbles*>(data);
      ++r->calls;
      r->low = low;
      r->high = high;
      return 0;
    };
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Event e;
    while (SDL_PollEvent(&e)) hub.handle(e);  // the hub opens it, as the window's does

    vibration.vibrate_short();
    EXPECT_EQ(vibration.last_rumbled(), 1);
    EXPECT_EQ(felt.calls, 1);
    EXPECT_GT(felt.low, 0);
    EXPECT_GT(felt.high, 0);
    EXPECT_EQ(vibration.calls(), 3u);
    SDL_JoystickDetachVirtual(index);
    while (SDL_PollEvent(&e)) hub.handle(e);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
