/*
 * Teaches the scene how to assemble a boss: registration hands over a build function, which puts
 * the behaviour, picture and shared virus body on the root and hangs the launcher below it. The
 * launcher's picture is drawn in code and registered once per PictureBook, so later bosses reuse
 * it. The builder also fills the fields through which BossVirus reaches its launcher and its
 * choice of children.
 */
#include "enemy/boss_template.h"

#include <string>

#include "enemy/boss_sprite.h"
#include "enemy/boss_virus.h"
#include "enemy/virus_templates.h"
#include "enemy/virus_tool.h"
#include "enemy/virus_types.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace splitfire {

namespace {

constexpr const char* kLauncherPicture = "virus/boss/launcher";

// Two barrels out at the sides, past the crown: the pulse stretches them sideways.
void AddLauncherPicture(engine::Context& context) {
  engine::PictureBook& book = engine::PictureBook::of(context);
  if (book.has(kLauncherPicture)) return;
  book.add(kLauncherPicture, {160, 160}, [](engine::art::Image& image) {
    namespace art = engine::art;
    const engine::Color gold = engine::Color::hex(0xFFD54A);
    for (float side : {-1.0f, 1.0f}) {
      // The left barrel spans x 4 to 22 and the right one 138 to 156, mirrored about the centre at
      // 80. On the left outer is the smaller value, hence the min and max below.
      const float inner = 80 + side * 58, outer = 80 + side * 76;
      const art::Shape barrel =
          art::rounded_rect({std::min(inner, outer), 74}, {std::max(inner, outer), 86}, 5);
      // A width of 4 just fills the space between the barrel's outer end and the picture's edge.
      art::glow(image, barrel, 4, gold.with_alpha(0.45f));
      art::fill(image, barrel, art::Paint::solid(art::lighter(gold, 0.3f)), 1);
      art::stroke(image, barrel, 2, art::Paint::solid(art::darker(gold, 0.35f)));
    }
  });
}

// Plain kinds, each with a pool, that every boss level already knows.
const char* const kChildKinds[] = {"NormalVirus", "FastVirus", "CollisionVirus", "ExpansionVirus",
                                   "ThreePointsVirus"};

void BuildBoss(engine::GameObject& root) {
  auto& boss = root.add_component<BossVirus>();
  // BossVirus::Death picks one entry at random and uses it for both children; with an empty list
  // the boss would not split.
  for (const char* kind : kChildKinds) boss.fenlieBingdu.emplace_back(kind);
  // Has to be on the root before birth, because Born looks the sprite up there to set the colour.
  root.add_component<BossVirusSprite>();
  BuildVirusBody(root, boss, std::string(kBossTableName));

  AddLauncherPicture(root.scene().context());
  engine::GameObject& launcher = root.scene().create("Launch", &root);
  auto& sprite = launcher.add_component<engine::Sprite>();
  sprite.picture = kLauncherPicture;
  sprite.size = {4 * kVirusRadius, 4 * kVirusRadius};
  // RunAway stretches this transform and does nothing while it is unset.
  boss._lanuch = &launcher.transform();
  boss._virus = &root.scene().create("Body", &root).transform();
}

}  // namespace

void RegisterBossTemplate(engine::Scene& scene) {
  scene.register_template(std::string(kBossTableName), BuildBoss);
}

}  // namespace splitfire
