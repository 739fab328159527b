/*
 * Lays out living viruses in a fixed grid, two kinds to a row and three colours to a kind, with
 * the boss in a row of its own below. Place makes and scales one virus and Label writes the name
 * under it. The virus side is installed before the first Place, because kinds are instantiated by
 * name.
 */
#include "app/kinds_sheet.h"

#include <array>
#include <string>

#include "enemy/base_virus.h"
#include "enemy/boss_sprite.h"
#include "enemy/virus_tool.h"
#include "enemy/virus_types.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/world_text.h"
#include "flow/virus_game_data_adapter.h"
#include "foundation/game_context.h"
#include "waves/virus_side.h"

namespace splitfire {

namespace {

// Tough, middle and weak: the ends and the middle of the colour scale.
constexpr std::array<int, 3> kColours = {0, 4, 8};
constexpr float kRowTop = 9.7f;
constexpr float kRowStep = 2.02f;
constexpr float kKindScale = 0.85f;
constexpr float kBossScale = 1.3f;

void Label(engine::Scene& scene, const std::string& text, engine::Vec3 at) {
  auto& label = scene.create("Label");
  label.transform().set_position(at);
  auto& t = label.add_component<engine::WorldText>(text);
  t.style.size = 30;
  t.color = engine::Color::hex(0xC9D6FF);
  t.box = {5.2f, 0.5f};
  t.sorting_order = 30000;
}

BaseVirus* Place(engine::Scene& scene, const std::string& kind, int colour, engine::Vec3 at, float scale) {
  engine::GameObject* go = scene.instantiate(kind);
  if (!go) return nullptr;
  auto* virus = go->get_component<BaseVirus>();
  if (virus) {
    // A health inside the colour's band, so a kind that recolours itself (one that heals
    // itself, say) keeps the colour it is shown in.
    int health = 150 + 1200 * (8 - colour);
    // Tries healths from 1 upwards, in steps that grow by about 2 percent (100 is followed by
    // 103), and takes the first whose colour level matches. If none below 400000 does, the
    // starting guess stays, for example 4950 for colour 4.
    for (int h = 1; h < 400000; h += 1 + h / 50)
      if (VirusTool::GetVirusColorLevel(kind, VirusGameDataAdapter::GetLevel(), static_cast<float>(h)) ==
          colour) {
        health = h;
        break;
      }
    virus->Born(VirusData{colour, health, 0, {0, -1, 0}, 2});
  }
  // Set after Born, so the sheet's position and scale have the last word.
  go->transform().set_position(at);
  go->transform().set_local_scale({scale, scale, 1});
  return virus;
}

}  // namespace

void BuildKindsSheet(engine::Context& context) {
  SetGameContext(&context);
  engine::Scene& scene = context.scene();
  engine::PictureBook& book = engine::PictureBook::of(context);
  book.add("sheet/backdrop", {1080, 1920}, [](engine::art::Image& img) { engine::art::backdrop(img, {}); });
  auto& bg = scene.create("Background");
  bg.transform().set_position({0, 1, 0});
  bg.add_component<engine::Sprite>(engine::Picture("sheet/backdrop"), engine::Vec2{10.8f, 19.2f})
      .sorting_order = -100;

  InstallVirusSide(scene, 0);
  for (int i = 0; i < kVirusKindCount; ++i) {
    // Kind values start at 1, so index 0 is cast from 1.
    const std::string kind(ToString(static_cast<VirusName>(i + 1)));
    const float cx = i % 2 ? 2.7f : -2.7f;
    // The integer division puts two kinds on a row: index 5 lands in row 2, right column, at y 9.7
    // - 4.04 = 5.66.
    const float y = kRowTop - static_cast<float>(i / 2) * kRowStep;
    for (std::size_t c = 0; c < kColours.size(); ++c)
      Place(scene, kind, kColours[c], {cx + (static_cast<float>(c) - 1) * 1.75f, y, 0}, kKindScale);
    Label(scene, kind, {cx, y - 0.95f, 0});
  }
  // The boss in both its looks.
  const float y = kRowTop - 8 * kRowStep;
  // The boss stands where row 8 would be, so rows 0 to 7 have room for 16 kinds before one would
  // overlap it.
  for (std::size_t c = 0; c < kColours.size(); ++c) {
    BaseVirus* boss = Place(scene, std::string(kBossTableName), kColours[c],
                            {(static_cast<float>(c) - 1) * 3.5f, y, 0}, kBossScale);
    if (auto* sprite = boss ? boss->game_object().get_component<BossVirusSprite>() : nullptr) {
      // The middle boss gets a different rad from the outer two, which brings both looks onto the
      // sheet. It is set before Initi runs for that colour.
      sprite->rad = c == 1 ? 0 : 99;
      sprite->Initi(kColours[c]);
    }
  }
  Label(scene, "Boss", {0, y - 1.3f, 0});
}

}  // namespace splitfire
