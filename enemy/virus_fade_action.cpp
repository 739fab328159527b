/*
 * Runs a part's slide and fade as tweens. FadeIn and FadeOut both go through Fade, which first
 * kills the delay, move and alpha tweens, so at most one change is under way. inPos and outPos are
 * read when the motion starts, so they have to be set before that, and Initi jumps to whatever
 * inPos holds.
 */
#include "enemy/virus_fade_action.h"

#include "engine/context.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace splitfire {

engine::Sprite* VirusFadeAction::Picture() {
  if (!_sprite) _sprite = game_object().get_component<engine::Sprite>();
  return _sprite;
}

// Looks the sprite up without storing it, since the method is const; a part without a picture
// counts as opaque.
float VirusFadeAction::Alpha() const {
  const engine::Sprite* s = _sprite ? _sprite : game_object().get_component<engine::Sprite>();
  return s ? s->color.a : 1.0f;
}

// The waiting call has to go too, or an older fade would still start later and overrule the newer
// one.
void VirusFadeAction::Kill() {
  delay_.kill();
  move_.kill();
  alpha_.kill();
}

void VirusFadeAction::Initi() {
  Kill();
  if (_isEnablePos) transform().set_local_position(inPos);
  if (engine::Sprite* s = Picture(); s && _isEnableAlpha) s->color = engine::Color{1, 1, 1, 1};
}

void VirusFadeAction::SetInPos() { inPos = transform().local_position(); }

// The axis is read once, here; turning the part later does not move outPos.
void VirusFadeAction::SetOutPos() {
  const engine::Vec2 up = transform().up();
  outPos = transform().local_position() + engine::Vec3{0.2f * up.x, 0.2f * up.y, 0};
}

void VirusFadeAction::FadeIn(float seconds, float delay) { Fade(true, seconds, delay); }
void VirusFadeAction::FadeOut(float seconds, float delay) { Fade(false, seconds, delay); }

void VirusFadeAction::Fade(bool in, float seconds, float delay) {
  Kill();
  engine::Tweens& tweens = context().tweens();
  // Picture and places are looked up inside the lambda, so after a delay it works with the values
  // of that moment.
  auto start = [this, in, seconds] {
    engine::Tweens& t = context().tweens();
    if (_isEnablePos)
      move_ = t.local_move(transform(), in ? inPos : outPos, seconds).set_ease(engine::Ease::Linear);
    if (engine::Sprite* s = Picture(); s && _isEnableAlpha) {
      // Starts from the current alpha, so a fade reversed halfway goes on from there without a
      // jump.
      alpha_ = t.to([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, in ? 1.0f : 0.0f, seconds)
                   .set_ease(engine::Ease::Linear)
                   .set_target(game_object().id());
    }
  };
  // Without a delay the tweens start within this call, not a frame later.
  if (delay <= 0) {
    start();
    return;
  }
  delay_ = tweens.delayed_call(delay, start).set_real_time().set_target(game_object().id());
}

}  // namespace splitfire
