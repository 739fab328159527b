/*
 * Paints the white pictures of the death bursts, registers the templates that use them and starts
 * a burst where something died. InstallDeathBursts has to come first: it lists the effect names in
 * the scene's EffectPools and registers their builders. A spawn then takes a copy from that pool
 * by name, sets its transform and passes look, fragment count and colour to its VirusFragmentMrg.
 * The pictures belong to the engine context, so scenes of one context share them.
 */
#include "enemy/death_explosion.h"

#include <cmath>

#include "enemy/virus_fragment_mrg.h"
#include "engine/art.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "foundation/named_pools.h"

namespace splitfire {

namespace {

namespace art = engine::art;
using engine::Color;
using engine::Vec2;

// Above the viruses and bullets, under the hit sparks.
constexpr int kFlashOrder = 20010;
// One above the flash, so the pieces are drawn over it.
constexpr int kFragmentOrder = 20011;
// The fragments fly in a space this much smaller than the burst's own.
constexpr float kPieceScale = 0.4f;
// Copies of each effect made at start when the scene has no effect pool yet.
constexpr int kEffectCopies = 10;

// The angle is in radians from the x axis: around c = (64, 64), r = 58 and a = 0 give (122, 64).
Vec2 Polar(Vec2 c, float r, float a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

// White pictures: the sprite's tint gives them the dead virus's colour.
void DrawFlash(art::Image& image, int look) {
  const Vec2 c{64, 64};
  const Color white{1, 1, 1, 1};
  switch (look) {
    case 0:  // a ring blown outward
      art::fill(image, art::circle(c, 40),
                art::Paint::radial(c, 40, white.with_alpha(0.5f), white.with_alpha(0)));
      art::glow(image, art::ring(c, 44, 8), 10, white.with_alpha(0.5f));
      art::fill(image, art::ring(c, 44, 8), art::Paint::solid(white), 1);
      break;
    case 1: {  // a star
      std::vector<Vec2> points;
      // Sixteen corners, 22.5° apart, alternate between radius 58 and 20, which makes eight
      // spikes; they reach 58 of the 64 pixels from centre to edge.
      for (int i = 0; i < 16; ++i) points.push_back(Polar(c, i % 2 ? 20.0f : 58.0f, i * engine::kPi / 8));
      art::glow(image, art::polygon(points), 8, white.with_alpha(0.5f));
      art::fill(image, art::polygon(points), art::Paint::radial(c, 58, white, white.with_alpha(0.6f)), 1);
      break;
    }
    case 2:  // a splash with droplets
      art::glow(image, art::circle(c, 30), 10, white.with_alpha(0.5f));
      art::fill(image, art::circle(c, 30), art::Paint::radial(c, 30, white, white.with_alpha(0.7f)), 1);
      // Six droplets 60° apart: each spans 40 to 56 pixels from the centre, clear of the body of
      // radius 30 and still inside the picture.
      for (int i = 0; i < 6; ++i)
        art::fill(image, art::circle(Polar(c, 48, i * engine::kPi / 3 + 0.3f), 8), art::Paint::solid(white),
                  1);
      break;
    default:  // a puff of smoke
      // Five soft discs 72° apart; their radius of 26 exceeds their distance of 22 from the
      // centre, so they overlap there and merge into one cloud.
      for (int i = 0; i < 5; ++i) {
        const Vec2 p = Polar(c, 22, i * 2 * engine::kPi / 5);
        art::fill(image, art::circle(p, 26),
                  art::Paint::radial(p, 26, white.with_alpha(0.8f), white.with_alpha(0)), 2);
      }
      break;
  }
}

void DrawFragment(art::Image& image, int look) {
  const Color white{1, 1, 1, 1};
  const Color rim{0.7f, 0.7f, 0.7f, 1};
  // The disc serves a look without a case of its own; the cases below replace it.
  art::Shape shape = art::circle({32, 32}, 20);
  switch (look) {
    case 0:
      shape = art::polygon({{10, 52}, {32, 8}, {54, 48}});
      break;
    case 1:
      shape = art::polygon({{14, 20}, {36, 8}, {56, 26}, {48, 54}, {18, 50}});
      break;
    case 2:
      shape = art::polygon({{28, 60}, {32, 4}, {38, 60}});
      break;
    default:
      break;
  }
  art::fill(image, shape, art::Paint::solid(rim), 1);
  art::stroke(image, shape, 3, art::Paint::solid(rim));
  // The bright spot sits at (28, 26), off the picture's middle, and darkens to the rim's grey 30
  // pixels out, so the piece looks rounded.
  art::fill(image, shape, art::Paint::radial({28, 26}, 30, white, rim), 0);
}

void AddPictures(engine::Context& context) {
  engine::PictureBook& book = engine::PictureBook::of(context);
  // The first explosion picture stands for the whole set, since all are added together; a later
  // scene of the same context stops here.
  if (book.has(VirusFragmentMrg::ExplosionPicture(0))) return;
  for (int i = 0; i < VirusFragmentMrg::kLooks; ++i) {
    // The look is captured by value, so each painter keeps its own even if it runs after the loop
    // has moved on.
    book.add(VirusFragmentMrg::ExplosionPicture(i), {128, 128},
             [i](art::Image& image) { DrawFlash(image, i); });
    book.add(VirusFragmentMrg::FragmentPicture(i), {64, 64},
             [i](art::Image& image) { DrawFragment(image, i); });
  }
}

void BuildExplosion(engine::GameObject& root) {
  auto& burst = root.add_component<VirusFragmentMrg>();
  engine::GameObject& flash = root.scene().create("Flash", &root);
  auto& sprite = flash.add_component<engine::Sprite>();
  sprite.size = {0.8f, 0.8f};
  sprite.sorting_order = kFlashOrder;
  burst._sprite = &sprite;
  engine::GameObject& pieces = root.scene().create("Pieces", &root);
  // A length of 1 in here is 0.4 in the burst's space; with the ship's burst scale of 3.5 it
  // becomes 0.4 × 3.5 = 1.4.
  pieces.transform().set_local_scale({kPieceScale, kPieceScale, 1});
  burst._pieces = &pieces;
  // Past the fragments' fade, so none is cut short.
  root.add_component<VirusAutoDespawn>()._delayTime = 0.5f;
}

void BuildFragment(engine::GameObject& root) {
  auto& sprite = root.add_component<engine::Sprite>();
  sprite.size = {1, 1};
  sprite.sorting_order = kFragmentOrder;
  root.add_component<VirusFragment>()._sprite = &sprite;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. The numbered names must stay in
// step with those InstallDeathBursts makes from kLooks.
const std::vector<std::string>& DeathExplosionNames() {
  static const std::vector<std::string> names = {"Explosion1", "Explosion2", "Explosion3",
                                                 "Explosion4", "Fragment",   kShipDeathEffect};
  return names;
}

void InstallDeathBursts(engine::Scene& scene) {
  auto* effects = scene.find_object_of_type<EffectPools>(true);
  if (!effects) {
    effects = &scene.create("EffectPools").add_component<EffectPools>();
    effects->_originCount = kEffectCopies;
  }
  for (const auto& name : DeathExplosionNames()) effects->_effectList.push_back(name);
  // "Fragment" stands for the whole set of templates, which are registered together.
  if (scene.has_template("Fragment")) return;
  AddPictures(scene.context());
  // Names count from 1 but looks from 0. The templates share one builder because the look is only
  // chosen at the spawn: n = 3 takes "Explosion3" and passes look 2.
  for (int n = 1; n <= VirusFragmentMrg::kLooks; ++n)
    scene.register_template("Explosion" + std::to_string(n), BuildExplosion);
  scene.register_template("Fragment", BuildFragment);
  scene.register_template(kShipDeathEffect, BuildExplosion);
}

void SpawnDeathExplosion(int n, int fragments, engine::Vec3 at, float scale, engine::Color colour) {
  if (!EffectPools::HasInstance()) return;
  engine::GameObject* burst = EffectPools::Instance().Spawn("Explosion" + std::to_string(n));
  if (!burst) return;
  burst->transform().set_position(at);
  burst->transform().set_local_scale({scale, scale, 1});
  // Position, scale and rotation are all set on each spawn, so the burst does not depend on what
  // an earlier use left in the pooled copy.
  burst->transform().set_rotation(0);
  if (auto* mrg = burst->get_component<VirusFragmentMrg>()) mrg->Initi(n - 1, fragments, colour);
}

void SpawnShipDeath(engine::GameObject& ship) {
  // The pool is reached before any bullet has asked for it when the ship dies at once.
  EffectPools* pools = EffectPools::HasInstance() ? &EffectPools::Instance()
                                                  : ship.scene().find_object_of_type<EffectPools>(true);
  engine::GameObject* burst = pools ? pools->Spawn(kShipDeathEffect) : nullptr;
  if (!burst) return;
  // Only the ship's position is taken over; its rotation and scale do not reach the burst.
  burst->transform().set_position(ship.transform().position());
  burst->transform().set_local_scale({kShipDeathScale, kShipDeathScale, 1});
  burst->transform().set_rotation(0);
  // The ship's own blue, so the loss reads as the ship's and not as one more kill.
  if (auto* mrg = burst->get_component<VirusFragmentMrg>())
    mrg->Initi(kShipDeathLook, kShipDeathFragments, engine::Color::hex(0x6FD8FF));
}

}  // namespace splitfire
