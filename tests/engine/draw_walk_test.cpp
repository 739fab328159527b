// The walk over what the scene draws visits exactly what the whole tree walk would pick, in
// the same order, whatever happens to the tree in between.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/context.h"

namespace {

using engine::Component;
using engine::Context;
using engine::GameObject;
using engine::ObjectId;

struct Drawn : Component {
  Drawn() { mark_kind(kDrawnInScene); }
};
struct Plain : Component {};
// Changes the tree from inside its own switching off, as game code does on disable.
struct Meddler : Drawn {
  std::function<void()> on_off;

 protected:
  void on_disable() override {
    if (on_off) on_off();
  }
};

std::vector<const Component*> drawn_by_walk(const engine::Scene& scene) {
  std::vector<const Component*> out;
  scene.for_each_drawn([&](Component& c) { out.push_back(&c); });
  return out;
}

std::vector<const Component*> drawn_by_tree(const engine::Scene& scene) {
  std::vector<const Component*> out;
  scene.for_each_object([&](GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    for (const auto& c : o.components())
      if (dynamic_cast<const Drawn*>(c.get()) && c->is_active_and_enabled()) out.push_back(c.get());
  });
  return out;
}

// Some objects are gone: looked up again each time.
GameObject* pick(engine::Scene& scene, const std::vector<ObjectId>& ids, std::mt19937& rng) {
  return ids.empty() ? nullptr : scene.find(ids[rng() % ids.size()]);
}

TEST(DrawWalk, MatchesTheTreeWalkThroughEveryKindOfChange) {
  std::mt19937 rng(7);
  std::vector<ObjectId> ids;
  Context ctx;  // after what its meddlers use, which they still do while it goes
  engine::Scene& scene = ctx.scene();
  auto below = [&](std::size_t n) { return static_cast<int>(rng() % n); };
  auto any_object = [&] { return pick(scene, ids, rng); };
  auto add_parts = [&](GameObject& o) {
    for (int k = below(3); k >= 0; --k) {
      switch (below(4)) {
        case 0: o.add_component<Plain>(); break;
        case 1:
          o.add_component<Meddler>().on_off = [&rng, &ids, s = &scene] {
            if (GameObject* a = pick(*s, ids, rng)) a->set_parent(rng() % 3 ? pick(*s, ids, rng) : nullptr);
          };
          break;
        default: o.add_component<Drawn>();
      }
    }
  };

  for (int step = 0; step < 4000; ++step) {
    GameObject* o = any_object();
    switch (below(9)) {
      case 0:
      case 1: {
        GameObject& made = scene.create("o", below(4) ? any_object() : nullptr);
        ids.push_back(made.id());
        add_parts(made);
        break;
      }
      case 2:
        if (o) add_parts(*o);
        break;
      case 3:
        if (o) o->set_active(!o->active_self());
        break;
      case 4:
        if (o && !o->components().empty()) {
          Component& c = *o->components()[below(o->components().size())];
          c.set_enabled(!c.enabled());
        }
        break;
      case 5:
        if (o) o->set_parent(below(4) ? any_object() : nullptr, below(2) == 0);
        break;
      case 6:
        if (o) o->set_sibling_index(below(4));
        break;
      case 7:
        if (o && below(3) == 0) scene.destroy(*o);
        break;
      default:
        ctx.frame(1.0 / 60);
    }
    ASSERT_EQ(drawn_by_walk(scene), drawn_by_tree(scene)) << "after step " << step;
  }
  EXPECT_GT(drawn_by_walk(scene).size(), 10u);  // the run kept a real tree to check
}

}  // namespace
