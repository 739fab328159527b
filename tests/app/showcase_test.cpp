// The showcase answers the pointer: its buttons take presses, the playfield gets the rest.
#include "app/showcase.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/kinds_sheet.h"
#include "enemy/boss_sprite.h"
#include "enemy/virus_sprite.h"
#include "enemy/virus_types.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "foundation/game_context.h"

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

// Every kind stands on the sheet in three colours, and the boss in both its looks, drawn by
// the game's own templates.
TEST(KindsSheet, ShowsEveryKindInThreeColoursAndTheBossInBothLooks) {
  engine::ContextConfig config;
  config.data_folder = "/nonexistent-unused";
  engine::Context context(config);
  splitfire::BuildKindsSheet(context);
  for (int i = 0; i < 30; ++i) context.frame(1.0 / 60);

  std::vector<splitfire::BaseVirusSprite*> sprites;
  context.scene().find_objects_of_type<splitfire::BaseVirusSprite>(sprites);
  std::map<std::string, std::set<int>> colours;
  std::set<int> bossLooks;
  for (auto* sprite : sprites) {
    colours[sprite->kindName].insert(sprite->Level());
    if (auto* boss = dynamic_cast<splitfire::BossVirusSprite*>(sprite)) bossLooks.insert(boss->Look());
  }
  EXPECT_EQ(colours.size(), static_cast<std::size_t>(splitfire::kVirusKindCount + 1));
  for (const auto& [kind, levels] : colours) EXPECT_EQ(levels.size(), 3u) << kind;
  EXPECT_EQ(bossLooks, (std::set<int>{0, 1}));
  SetGameContext(nullptr);
}

}  // namespace
