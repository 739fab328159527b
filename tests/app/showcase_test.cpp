// The showcase answers the pointer: its buttons take presses, the playfield gets the rest.
#include <gtest/gtest.h>

#include "app/showcase.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace {

TEST(Showcase, ButtonsTakeThePointerAndThePlayfieldSteersTheShip) {
  engine::ContextConfig config;
  config.data_folder = "/nonexistent-unused";
  engine::Context context(config);
  splitfire::build_showcase(context);
  auto tap = [&](engine::Vec2 p) {
    context.input().inject_pointer(engine::PointerPhase::Down, p);
    context.frame(1.0 / 60);
    context.input().inject_pointer(engine::PointerPhase::Up, p);
    context.frame(1.0 / 60);
  };
  engine::GameObject* ship = context.scene().find("Ship");
  ASSERT_NE(ship, nullptr);
  engine::Vec3 ship_start = ship->transform().position();

  // The START button sits at the panel's bottom left: canvas (315, 370), screen y 1550.
  tap({315, 1550});
  EXPECT_NEAR(ship->transform().position().x, ship_start.x, 1e-4f);

  // A press on the open playfield pulls the ship towards it.
  context.input().inject_pointer(engine::PointerPhase::Down, {900, 1200});
  for (int i = 0; i < 30; ++i) context.frame(1.0 / 60);
  EXPECT_FALSE(context.input().pointer_taken());
  EXPECT_GT(ship->transform().position().x, ship_start.x + 2);
}

}  // namespace
