/*
 * Turns scene components into painter calls, and runs a small particle simulation. Each draw
 * composes the painter's world map with a transform, then passes a rectangle in local, y-up units
 * whose negative height puts the top row at the top. Burst particles are spawned and aged in the
 * frame step, and drawing only reads them.
 */
#include "engine/sprite.h"

#include "engine/object.h"
#include "engine/particles.h"
#include "engine/world_text.h"

namespace engine {

Affine2 world_matrix(const Transform& t) {
  Vec3 p = t.position();
  Vec3 s = t.lossy_scale();
  return Affine2::translate(p.xy()) * Affine2::rotate(t.rotation()) * Affine2::scale({s.x, s.y});
}

void Sprite::set_native_size(Context& context) {
  size = PictureBook::of(context).size_of(picture) / kPixelsPerUnit;
}

void Sprite::draw(Painter& painter) {
  Affine2 m = painter.world_map() * world_matrix(transform());
  // Local space is y up; the picture's top row goes to the top edge.
  Rect r{-pivot.x * size.x, (1 - pivot.y) * size.y, size.x, -size.y};
  // Moves the origin to the opposite edge and negates the width, so the same area is covered
  // mirrored: x = -1, w = 2 becomes x = 1, w = -2.
  if (flip_x) r = {r.x + r.w, r.y, -r.w, r.h};
  if (flip_y) r = {r.x, r.y + r.h, r.w, -r.h};
  if (sliced)
    painter.sliced(picture, m, r, color, 1 / kPixelsPerUnit);
  else
    painter.image(picture, m, r, color, uv);
}

void WorldText::draw(Painter& painter) {
  if (text.empty()) return;
  Affine2 m = painter.world_map() * world_matrix(transform());
  TextStyle s = style;
  // Scaled on the copy, so repeated draws do not shrink the component's own style.
  s.size /= kPixelsPerUnit;
  s.outline /= kPixelsPerUnit;
  painter.text(text, s, m, {-box.x / 2, box.y / 2, box.x, -box.y}, color, align, TextVAlign::Middle, false);
}

// The burst goes off at the first frame after enabling, so that settings made right after
// adding the component (count, colour) apply to it.
void ParticleBurst::on_enable() { pending_ = play_on_enable; }

void ParticleBurst::play() {
  Random& rng = context().cosmetic_random();
  Vec2 origin = transform().position().xy();
  for (int i = 0; i < count; ++i) {
    float dir = (direction_deg + rng.range(-spread_deg / 2, spread_deg / 2)) * kDegToRad;
    float v = speed * (1 + rng.range(-speed_spread, speed_spread));
    // The floor keeps life above zero, which draw divides by.
    float l = std::max(0.05f, life * (1 + rng.range(-life_spread, life_spread)));
    // Angle 0 points up. The origin is a world position, so particles already out do not follow
    // the object.
    particles_.push_back({origin, Vec2{-std::sin(dir), std::cos(dir)} * v, 0, l, rng.range(-180.0f, 180.0f)});
  }
}

void ParticleBurst::on_frame() {
  if (pending_) {
    pending_ = false;
    play();
    return;
  }
  float dt = real_time ? context().time().unscaled_delta() : context().time().delta();
  if (dt <= 0) return;
  // Clamped so a long frame stops a particle rather than reversing it: drag 4 and dt 0.5 would
  // give -1.
  float damp = std::max(0.0f, 1 - drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * damp + Vec2{0, -gravity * dt};
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleBurst::draw(Painter& painter) {
  Affine2 world = painter.world_map();
  for (auto& p : particles_) {
    float t = clamp01(p.age / p.life);
    float s = lerp(size, end_size, t);
    // Spin is the whole turn over a life, reached in proportion to t.
    Affine2 m = world * Affine2::translate(p.position) * Affine2::rotate(p.spin * t);
    painter.image(picture, m, {-s / 2, s / 2, s, -s}, Color::lerp(color, end_color, t));
  }
}

}  // namespace engine
