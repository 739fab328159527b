/*
 * Plays a dying virus's burst. VirusFragmentMrg::Initi sets up the flash and draws fragments from
 * the effect pool; after that the flash and each fragment animate themselves from their own
 * clocks. Fragments never return themselves: the burst lists them and gives them back in
 * on_disable. VirusAutoDespawn is the separate timer that sends an effect object back. Where no
 * effect pool exists, objects are destroyed instead.
 */
#include "enemy/virus_fragment_mrg.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/ease.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "foundation/named_pools.h"

namespace splitfire {

namespace {

const char* const kExplosionPictures[VirusFragmentMrg::kLooks] = {
    "virus/effect/explosion0", "virus/effect/explosion1", "virus/effect/explosion2",
    "virus/effect/explosion3"};
const char* const kFragmentPictures[VirusFragmentMrg::kLooks] = {
    "virus/effect/fragment0", "virus/effect/fragment1", "virus/effect/fragment2", "virus/effect/fragment3"};

// Asks HasInstance first, so callers get null when there is no pool and can take their other path.
EffectPools* Effects() { return EffectPools::HasInstance() ? &EffectPools::Instance() : nullptr; }

}  // namespace

// Out of range falls to the nearest look, 7 to 3 and -1 to 0, so a flash always has a picture;
// FragmentPicture returns null instead.
const char* VirusFragmentMrg::ExplosionPicture(int index) {
  return kExplosionPictures[std::clamp(index, 0, kLooks - 1)];
}

const char* VirusFragmentMrg::FragmentPicture(int index) {
  return index >= 0 && index < kLooks ? kFragmentPictures[index] : nullptr;
}

// ---- VirusFragment

void VirusFragment::Initi(int index, engine::Vec3 target, float rotation, engine::Color colour) {
  // Everything below is set afresh, because a pooled fragment still has the place, clock and alpha
  // of its last flight.
  if (!_sprite) _sprite = game_object().get_component<engine::Sprite>();
  _target = target;
  _time = 0;
  _colour = colour;
  transform().set_local_position({0, 0, 0});
  transform().set_local_rotation(rotation);
  if (_sprite) {
    const char* picture = VirusFragmentMrg::FragmentPicture(index);
    _sprite->picture = engine::Picture(picture ? picture : "");
    _sprite->color = colour;
  }
}

void VirusFragment::on_frame() {
  _time += context().time().delta();
  const float flight = std::min(_time / kFlight, 1.0f);
  // Quadratic ease-out: after 0.1 s flight is 0.5 and k is 0.75, so three quarters of the way is
  // done in half the time.
  const float k = 1 - (1 - flight) * (1 - flight);  // out fast, settling
  transform().set_local_position(_target * k);
  // Scaled from the stored colour, not from the current alpha, so the fade stays linear. It ends
  // at 0.4 s, twice the flight time, so the second half happens at rest.
  if (_sprite) _sprite->color.a = _colour.a * std::max(0.0f, 1 - _time / kFade);
}

// ---- VirusFragmentMrg

void VirusFragmentMrg::Initi(int index, int count, engine::Color colour) {
  EffectPools* pools = Effects();
  _time = 0;
  _colour = colour;
  if (_sprite) {
    _sprite->picture = ExplosionPicture(index);
    _sprite->color = colour;
  }
  engine::GameObject& holder = _pieces ? *_pieces : game_object();
  // The look of a burst is no gameplay: cosmetic draws.
  engine::Random& random = context().cosmetic_random();
  // Without a pool the burst is only a flash, and an exhausted pool leaves it with fewer fragments
  // than asked.
  for (int i = 0; pools && i < count; ++i) {
    engine::GameObject* piece = pools->Spawn("Fragment");
    if (!piece) break;
    piece->set_parent(&holder, false);
    const float size = random.range(0.2f, 0.5f);
    piece->transform().set_local_scale({size, size, 1});
    // A random angle and a distance of 1.5 to 2 give a target relative to the holder.
    const float a = random.range(0.0f, 2 * engine::kPi);
    const float distance = random.range(1.5f, 2.0f);
    auto* fragment = piece->get_component<VirusFragment>();
    if (fragment)
      fragment->Initi(index, {distance * std::cos(a), distance * std::sin(a), 0}, random.range(0.0f, 360.0f),
                      colour);
    // Listed even if it has no VirusFragment, so that on_disable still returns it.
    _fragments.push_back(piece);
  }
}

void VirusFragmentMrg::on_frame() {
  _time += context().time().delta();
  if (!_sprite) return;
  const float f = std::min(_time / kFlash, 1.0f);
  // Swells from 0.5 to 1.2. Halfway, at 0.15 s, the ease gives 0.875, the scale is about 1.11 and
  // the alpha is half.
  const float s = 0.5f + 0.7f * engine::evaluate_ease(engine::Ease::OutCubic, f);
  _sprite->transform().set_local_scale({s, s, 1});
  _sprite->color.a = _colour.a * (1 - f);
}

void VirusFragmentMrg::on_disable() {
  EffectPools* pools = Effects();
  // The list is emptied before the loop, so a piece is handed back once even if returning it leads
  // back here.
  const auto fragments = std::move(_fragments);
  _fragments.clear();
  for (engine::GameObject* piece : fragments)
    if (pools)
      pools->DeSpawn(piece);
    else
      piece->scene().destroy(*piece);
}

// ---- VirusAutoDespawn

void VirusAutoDespawn::on_enable() {
  // Restarts the countdown each time the pooled object is enabled.
  _totalTime = 0;
  _isUpdate = true;
}

void VirusAutoDespawn::on_frame() {
  if (!_isUpdate) return;
  _totalTime += context().time().delta();
  if (_totalTime < _delayTime) return;
  // Cleared before the object is sent back, so it is sent only once per enabling.
  _isUpdate = false;
  if (EffectPools* pools = Effects())
    pools->DeSpawn(&game_object());
  else
    game_object().scene().destroy(game_object());
}

}  // namespace splitfire
