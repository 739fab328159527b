/*
 * Fills a scene with balls that move under their own bodies and turn back at the playfield edges.
 * Each trigger entry a ball receives raises one tally, held by a component in the scene and shared
 * by the balls. demo_stats finds that component by type, so it gives null until the demo scene is
 * built.
 */
#include "app/demo_scene.h"

#include "engine/context.h"
#include "engine/physics.h"

namespace splitfire {
namespace {

constexpr float kLeft = -5.4f, kRight = 5.4f, kBottom = -8.6f, kTop = 10.6f;

class DemoCounter final : public engine::Component {
 public:
  DemoStats stats;
};

class DemoBall final : public engine::Component {
 public:
  DemoBall(float radius, DemoCounter& counter) : radius_(radius), counter_(&counter) {}

 protected:
  // Bounce off the playfield edges; the body carries the motion between steps.
  void on_physics_step() override {
    auto* body = game_object().get_component<engine::RigidBody>();
    engine::Vec2 v = body->velocity();
    engine::Vec3 p = transform().position();
    // The velocity sign keeps a ball from sticking: at x 5.0 with radius 0.5 and v.x 2 it turns to
    // -2, and while still past the edge on the next step it isn't turned again.
    if ((p.x - radius_ < kLeft && v.x < 0) || (p.x + radius_ > kRight && v.x > 0)) v.x = -v.x;
    if ((p.y - radius_ < kBottom && v.y < 0) || (p.y + radius_ > kTop && v.y > 0)) v.y = -v.y;
    body->set_velocity(v);
  }
  void on_trigger_enter(engine::Collider&) override { ++counter_->stats.contacts; }

 private:
  float radius_;
  DemoCounter* counter_;
};

}  // namespace

void build_demo_scene(engine::Context& context, int count) {
  auto& scene = context.scene();
  auto& counter = scene.create("DemoCounter").add_component<DemoCounter>();
  auto& random = context.random();
  for (int i = 0; i < count; ++i) {
    float radius = random.range(0.3f, 0.8f);
    auto& ball = scene.create("Ball" + std::to_string(i));
    ball.set_tag("Virus");
    // The inset of 1 exceeds the largest radius, 0.8, so balls start clear of the edges.
    ball.transform().set_position({random.range(kLeft + 1, kRight - 1), random.range(kBottom + 1, kTop - 1), 0});
    engine::Vec2 dir = random.inside_unit_circle().normalized();
    ball.add_component<engine::RigidBody>(dir * random.range(1.5f, 4.0f));
    ball.add_component<engine::CircleCollider>(radius);
    ball.add_component<DemoBall>(radius, counter);
  }
}

const DemoStats* demo_stats(engine::Context& context) {
  auto* counter = context.scene().find_object_of_type<DemoCounter>();
  return counter ? &counter->stats : nullptr;
}

}  // namespace splitfire
