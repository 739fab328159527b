// The life-cycle order the game's rules depend on.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/context.h"

namespace {

using engine::Component;
using engine::Context;
using engine::GameObject;
using engine::Vec3;

// Collects the calls of every probe in one list as "who:what", so the order between different
// objects can be checked as well as the number of calls.
struct Journal {
  std::vector<std::string> lines;
  void add(const std::string& who, const char* what) { lines.push_back(who + ":" + what); }
  int count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
  // A line that is missing gives lines.size(), which is past every real index. A check that it
  // comes before another line then fails instead of passing by accident.
  std::size_t index_of(const std::string& line) const {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }
};

// Writes each life-cycle call it receives to a shared journal and otherwise does nothing. It keeps
// a plain pointer, so the journal must be declared before the context: locals go in reverse order,
// and the context's own teardown can still call into the probe.
class Probe : public Component {
 public:
  Probe(Journal& j, std::string name) : j_(&j), name_(std::move(name)) {}
  std::function<void()> frame_action;

 protected:
  void on_create() override { j_->add(name_, "create"); }
  void on_enable() override { j_->add(name_, "enable"); }
  void on_start() override { j_->add(name_, "start"); }
  void on_physics_step() override { j_->add(name_, "physics"); }
  void on_frame() override {
    j_->add(name_, "frame");
    // Runs after the probe's own line is written, so whatever the action sets off is journaled
    // behind it.
    if (frame_action) frame_action();
  }
  void on_after_frame() override { j_->add(name_, "after"); }
  void on_disable() override { j_->add(name_, "disable"); }
  void on_destroy() override { j_->add(name_, "destroy"); }

 private:
  Journal* j_;
  std::string name_;
};

// Shorter than the fixed step of 1/50 s, so one such frame in a fresh context brings no physics
// call, while two together add up to more than a step.
constexpr double kFrame = 1.0 / 60.0;

TEST(Lifecycle, EveryObjectOfTheSceneIsCreatedBeforeAnyStarts) {
  Journal j;  // outlives the context: the scene's last calls still write to it
  Context ctx;
  for (std::string name : {"p0", "p1", "p2"}) ctx.scene().create(name).add_component<Probe>(j, name);
  ctx.frame(kFrame);
  // The starting values are the extremes: with no start line at all, first_start stays at the
  // list's end and the comparison alone would pass. The count of p0:start below closes that gap.
  std::size_t last_create = 0, first_start = j.lines.size();
  for (std::size_t i = 0; i < j.lines.size(); ++i) {
    if (j.lines[i].ends_with(":create")) last_create = i;
    if (j.lines[i].ends_with(":start")) first_start = std::min(first_start, i);
  }
  EXPECT_LT(last_create, first_start);
  EXPECT_EQ(j.count("p0:start"), 1);
  // A second frame shows that start belongs to the component's life and not to the frame: its
  // count stays at 1 while the frame count goes to 2.
  ctx.frame(kFrame);
  EXPECT_EQ(j.count("p0:start"), 1);
  EXPECT_EQ(j.count("p0:frame"), 2);
}

TEST(Lifecycle, FrameOrderIsPhysicsThenFrameThenAfterFrame) {
  Journal j;
  Context ctx;
  ctx.scene().create("o").add_component<Probe>(j, "p");
  ctx.frame(1.0 / 50.0);  // exactly one fixed step
  std::vector<std::string> expected = {"p:create", "p:enable", "p:start", "p:physics", "p:frame", "p:after"};
  EXPECT_EQ(j.lines, expected);
}

TEST(Lifecycle, FixedStepsFollowGameTimeAndTheDeltaIsCapped) {
  Journal j;
  Context ctx;
  ctx.scene().create("o").add_component<Probe>(j, "p");
  ctx.frame(1.0);  // a stall: capped at 0.1 s, so five steps of 1/50 s
  EXPECT_EQ(j.count("p:physics"), 5);
  EXPECT_FLOAT_EQ(ctx.time().delta(), 0.1f);
  // At scale 0 game time stands still, so no fixed step comes due, but the frame calls go on: one
  // from the stall and two here make 3.
  ctx.time().set_time_scale(0);
  ctx.frame(kFrame);
  ctx.frame(kFrame);
  EXPECT_EQ(j.count("p:physics"), 5);
  EXPECT_EQ(j.count("p:frame"), 3);
}

TEST(Lifecycle, ParentDeactivationPairsDisableWithEnable) {
  Journal j;
  Context ctx;
  auto& parent = ctx.scene().create("parent");
  auto& child = ctx.scene().create("child", &parent);
  child.add_component<Probe>(j, "c");
  ctx.frame(kFrame);

  parent.set_active(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  child.set_active(false);  // no change in the hierarchy: no call
  parent.set_active(true);  // child still off by itself
  child.set_active(true);
  parent.set_active(false);
  parent.set_active(true);
  // The first enable comes with the component. Parent off gives disable 1; child off and parent on
  // give nothing, as the child is asleep throughout. Child on gives enable 2, parent off disable
  // 2, parent on enable 3. Create stays at 1, since waking again does not create again.
  EXPECT_EQ(j.count("c:enable"), 3);
  EXPECT_EQ(j.count("c:disable"), 2);
  EXPECT_EQ(j.count("c:create"), 1);
}

TEST(Lifecycle, ComponentOfAnInactiveObjectIsCreatedOnFirstActivation) {
  Journal j;
  Context ctx;
  auto& o = ctx.scene().create("o");
  // Switched off before the component is added; added to an active object, it would be created
  // without waiting for the activation below.
  o.set_active(false);
  o.add_component<Probe>(j, "p");
  ctx.frame(kFrame);
  EXPECT_TRUE(j.lines.empty());
  o.set_active(true);
  ctx.frame(kFrame);
  // The two frames together last 1/30 s, longer than one fixed step, so a physics call can turn up
  // here. It is dropped because only the order of the other calls is under test.
  std::erase(j.lines, "p:physics");
  std::vector<std::string> expected = {"p:create", "p:enable", "p:start", "p:frame", "p:after"};
  EXPECT_EQ(j.lines, expected);
}

TEST(Lifecycle, DestroyedObjectIsNeverCalledAgain) {
  Journal j;
  Context ctx;
  auto& a = ctx.scene().create("a");
  auto& pa = a.add_component<Probe>(j, "a");
  auto& b = ctx.scene().create("b");
  b.add_component<Probe>(j, "b");
  auto& kid = ctx.scene().create("kid", &b);
  kid.add_component<Probe>(j, "kid");
  // Copied while b is alive. The action runs again in the second frame, when b may no longer be
  // touched, and the lookup by id then gives null and skips the destroy.
  engine::ObjectId b_id = b.id();
  pa.frame_action = [&] {
    if (ctx.scene().find(b_id)) ctx.scene().destroy(b);
  };
  ctx.frame(kFrame);  // a runs first and destroys b before b's frame call
  EXPECT_EQ(j.count("b:frame"), 0);
  EXPECT_EQ(j.count("b:destroy"), 1);
  // The child was never destroyed by name: it goes with its parent, and gets its destroy call
  // once.
  EXPECT_EQ(j.count("kid:destroy"), 1);
  EXPECT_LT(j.index_of("b:disable"), j.index_of("b:destroy"));
  EXPECT_EQ(ctx.scene().find(b_id), nullptr);
  // Marks where the second frame begins in the journal; from there on only a may appear, so
  // neither b nor its child is called after destruction.
  std::size_t before = j.lines.size();
  ctx.frame(kFrame);
  for (std::size_t i = before; i < j.lines.size(); ++i) EXPECT_TRUE(j.lines[i].starts_with("a:")) << j.lines[i];
}

// Pools wake and sleep objects all the time; the frame walk must still follow creation order,
// and what wakes or is made during a walk follows the rule of a walk over every component.
TEST(Lifecycle, WakingDuringAFrameKeepsCreationOrder) {
  Journal j;
  Context ctx;
  std::vector<GameObject*> o;
  std::vector<Probe*> p;
  for (std::string name : {"a", "b", "c", "d"}) {
    o.push_back(&ctx.scene().create(name));
    p.push_back(&o.back()->add_component<Probe>(j, name));
  }
  class AfterOnly : public Component {  // no frame work: only its after-frame call counts
   public:
    explicit AfterOnly(Journal& j) : j_(&j) {}
    void on_after_frame() override { j_->add("e", "after"); }
    Journal* j_;
  };
  ctx.scene().create("e").add_component<AfterOnly>(j);
  ctx.frame(kFrame);
  o[1]->set_active(false);
  o[3]->set_active(false);
  p[2]->frame_action = [&] {
    o[1]->set_active(true);  // behind the walk: its turn this frame is over
    o[3]->set_active(true);  // ahead of it: called this frame
    ctx.scene().create("late").add_component<Probe>(j, "late");  // next frame
    // Makes the action run once. Otherwise the next frame would create a second "late" and the
    // lists below would not match.
    p[2]->frame_action = nullptr;
  };
  // Hands out the calls since the last time and empties the journal, so each expectation covers
  // one frame. Of the after-frame lines only e's is kept, to show that a component without frame
  // work still gets its turn.
  auto frames = [&] {
    std::vector<std::string> calls;
    for (auto& line : j.lines)
      if (line.ends_with(":frame") || line == "e:after") calls.push_back(line);
    j.lines.clear();
    return calls;
  };
  // Throws away the lines of the first frame and of the two switch-offs.
  frames();
  ctx.frame(kFrame);
  EXPECT_EQ(frames(), (std::vector<std::string>{"a:frame", "c:frame", "d:frame", "e:after"}));
  ctx.frame(kFrame);
  // "late" was created after e but is listed before it, because the after-frame calls begin only
  // when all frame calls are done. b is back in its place between a and c, though it woke last.
  EXPECT_EQ(frames(), (std::vector<std::string>{"a:frame", "b:frame", "c:frame", "d:frame", "late:frame", "e:after"}));
  // Both are switched off and on again between frames, c before a. The order must still come from
  // creation and not from the latest waking, so the list stays the same.
  p[0]->set_enabled(false);
  o[2]->set_active(false);
  o[2]->set_active(true);
  p[0]->set_enabled(true);
  ctx.frame(kFrame);
  EXPECT_EQ(frames(), (std::vector<std::string>{"a:frame", "b:frame", "c:frame", "d:frame", "late:frame", "e:after"}));
}

TEST(Lifecycle, TemplatesBuildFreshNamedTrees) {
  Context ctx;
  int built = 0;
  // Runs once for each instantiate and only adds children; the root arrives from the scene, which
  // also gives it the template's name.
  ctx.scene().register_template("Bullet", [&](GameObject& root) {
    ++built;
    ctx.scene().create("Glow", &root);
  });
  GameObject* a = ctx.scene().instantiate("Bullet");
  GameObject* b = ctx.scene().instantiate("Bullet");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Bullet");
  EXPECT_EQ(a->child_count(), 1u);
  EXPECT_EQ(built, 2);
  // An unknown template name is answered with null, so callers have to check the result.
  EXPECT_EQ(ctx.scene().instantiate("Nope"), nullptr);
}

TEST(Transform, WorldAndLocalConvertThroughParents) {
  Context ctx;
  auto& parent = ctx.scene().create("parent");
  parent.transform().set_local_position({2, 1, 0});
  parent.transform().set_local_rotation(90);
  parent.transform().set_local_scale({2, 2, 1});
  auto& child = ctx.scene().create("child", &parent);
  child.transform().set_local_position({1, 0, 0});
  // Scale, then rotation, then offset: (1, 0) doubled is (2, 0), turned by 90 degrees is (0, 2),
  // and moved by (2, 1) is (2, 3). The same turn takes up from (0, 1) to (-1, 0).
  engine::Vec3 w = child.transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  EXPECT_NEAR(child.transform().up().x, -1, 1e-5);
  // Setting a world position has to be solved back through the parent: (0, 0) less (2, 1) is (-2,
  // -1), turned back by 90 degrees (-1, 2), halved (-0.5, 1) as the local position.
  child.transform().set_position({0, 0, 0});
  EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 0, 1e-5);

  // Re-parenting keeps the world placement.
  child.set_parent(nullptr);
  // Without a parent the local values are the world values, so the child's local scale takes over
  // the parent's 2.
  EXPECT_NEAR(child.transform().local_position().x, 0, 1e-5);
  EXPECT_NEAR(child.transform().local_scale().x, 2, 1e-5);
}

// A placement read once is kept: every later change above a child, of any kind, must reach
// it. The reference is a chain built afresh with the same local values, whose placements have
// never been read, so the two must agree to the bit.
TEST(Transform, KeptPlacementsFollowEveryChangeAbove) {
  // One way of changing something above the child. It is applied to two separate chains, so it may
  // use only the objects it is given.
  struct Change {
    const char* what;
    // False where the child's world place is meant to stay; the change count must move all the
    // same.
    bool moves_child;
    std::function<void(GameObject& top, GameObject& middle, GameObject& other)> apply;
  };
  const Change changes[] = {
      {"top moved", true,
       [](GameObject& t, GameObject&, GameObject&) {
         t.transform().set_local_position({3, -1, 2});
       }},
      {"top turned", true,
       [](GameObject& t, GameObject&, GameObject&) { t.transform().set_local_rotation(30); }},
      {"top scaled", true,
       [](GameObject& t, GameObject&, GameObject&) {
         t.transform().set_local_scale({0.5f, 3, 1});
       }},
      {"middle placed in the world", true,
       [](GameObject&, GameObject& m, GameObject&) {
         m.transform().set_position({-4, 7, 0});
       }},
      {"middle turned in the world", true,
       [](GameObject&, GameObject& m, GameObject&) { m.transform().set_rotation(-45); }},
      {"middle moved to another parent", true,
       [](GameObject&, GameObject& m, GameObject& o) { m.set_parent(&o, false); }},
      {"middle moved keeping its place", false,
       [](GameObject&, GameObject& m, GameObject& o) { m.set_parent(&o); }},
      {"middle made a root", true,
       [](GameObject&, GameObject& m, GameObject&) { m.set_parent(nullptr, false); }},
  };
  for (const Change& change : changes) {
    Context ctx;
    // Builds top, middle and child below each other, with a separate object to move the middle to.
    // The tag only tells the names apart; the local values must be identical in both chains, or
    // the exact comparison means nothing.
    auto chain = [&](const std::string& tag) {
      auto& other = ctx.scene().create(tag + "other");
      other.transform().set_local_position({-2, 5, 0});
      other.transform().set_local_rotation(120);
      auto& top = ctx.scene().create(tag + "top");
      top.transform().set_local_position({1, 2, 0});
      top.transform().set_local_rotation(90);
      top.transform().set_local_scale({2, 2, 1});
      auto& middle = ctx.scene().create(tag + "middle", &top);
      middle.transform().set_local_position({1, 0, 0});
      middle.transform().set_local_rotation(15);
      auto& child = ctx.scene().create(tag + "child", &middle);
      child.transform().set_local_position({0.5f, 0.25f, 1});
      return std::array<GameObject*, 4>{&top, &middle, &child, &other};
    };
    auto read = chain("read ");
    auto [top, middle, child, other] = read;
    // This read is what makes the child keep a placement. Without it there would be nothing stale
    // for the change to expose.
    const Vec3 before = child->transform().position();
    const std::uint32_t seen = child->transform().changes();
    EXPECT_EQ(child->transform().changes(), seen) << "reading is no change";
    change.apply(*top, *middle, *other);
    EXPECT_NE(child->transform().changes(), seen) << change.what;

    auto fresh = chain("fresh ");
    change.apply(*fresh[0], *fresh[1], *fresh[3]);
    const Vec3 after = child->transform().position(), expected = fresh[2]->transform().position();
    if (change.moves_child) EXPECT_NE(after, before) << change.what;
    // Exact equality on purpose: both chains do the same arithmetic on the same values, so a
    // tolerance would only hide a placement that was not worked out again.
    EXPECT_EQ(after, expected) << change.what;
    EXPECT_EQ(child->transform().transform_point({1, 1, 0}), fresh[2]->transform().transform_point({1, 1, 0}))
        << change.what;
    EXPECT_EQ(child->transform().inverse_transform_point({1, 1, 0}),
              fresh[2]->transform().inverse_transform_point({1, 1, 0}))
        << change.what;
  }
}

// Walks pass over sleeping children on their parent's word alone: after any mix of
// creating, waking, sleeping, moving, re-ordering and destroying, the word must be true.
TEST(Scene, ParentsKnowWhichChildrenAreAwake) {
  Context ctx;
  std::vector<GameObject*> objects;
  std::uint32_t seed = 12345;
  // A small linear congruential generator with a fixed seed, so a failing step can be repeated.
  // Unsigned overflow wraps by definition, and the low 8 bits are dropped because they repeat
  // after short periods.
  auto pick = [&](std::size_t n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::size_t>(seed >> 8) % n;
  };
  auto any = [&]() -> GameObject* { return objects.empty() ? nullptr : objects[pick(objects.size())]; };
  for (int step = 0; step < 3000; ++step) {
    GameObject* o = any();
    switch (pick(7)) {
      case 0:
      case 1:
        objects.push_back(&ctx.scene().create("o", pick(4) ? any() : nullptr));
        break;
      case 2:
        if (o) o->set_active(!o->active_self());
        break;
      case 3:
        // The new parent is drawn from all objects, so it can be o itself or something below it;
        // one time in five it is null, which asks for a root.
        if (o) o->set_parent(pick(5) ? any() : nullptr, pick(2) == 0);
        break;
      case 4:
        if (o) o->set_sibling_index(static_cast<int>(pick(6)));
        break;
      case 5:
        if (o && pick(3) == 0) {
          ctx.scene().destroy(*o);
          // Destroying takes the children too, so every pointer marked destroyed is dropped, not
          // just o. This must happen before the next frame, after which the flag can no longer be
          // read.
          std::erase_if(objects, [&](GameObject* g) { return g->is_destroyed(); });
        }
        break;
      case 6:
        ctx.frame(ctx.time().fixed_delta());  // frees the destroyed
        break;
    }
    // The whole tree is checked at every fiftieth step and after the last one, 61 times in all.
    if (step % 50 == 0 || step == 2999) {
      ctx.scene().for_each_object([&](GameObject& g) {
        // The two lists run in parallel by index, so equal sizes come first; the loop below reads
        // both with the same i.
        ASSERT_EQ(g.children().size(), g.children_awake().size());
        for (std::size_t i = 0; i < g.children().size(); ++i)
          ASSERT_EQ(g.children_awake()[i] != 0, g.children()[i]->active_in_hierarchy()) << "step " << step;
      });
    }
  }
}

TEST(Scene, LookupsSkipInactiveUnlessAsked) {
  Journal j;
  Context ctx;
  auto& root = ctx.scene().create("root");
  auto& hidden = ctx.scene().create("hidden", &root);
  hidden.add_component<Probe>(j, "h");
  hidden.set_active(false);
  EXPECT_EQ(root.get_component_in_children<Probe>(), nullptr);
  EXPECT_NE(root.get_component_in_children<Probe>(true), nullptr);
  EXPECT_EQ(ctx.scene().find_object_of_type<Probe>(), nullptr);
  EXPECT_NE(ctx.scene().find_object_of_type<Probe>(true), nullptr);
  // Lookup by name in the scene passes over sleeping objects, while find_child on a known parent
  // still returns them.
  EXPECT_EQ(ctx.scene().find("hidden"), nullptr);
  EXPECT_EQ(root.find_child("hidden"), &hidden);
}

// More concrete kinds than the lookups remember at once, each a Shape and every third a Round,
// with a second base (Tagged) that only a cross-cast reaches, one object each: every lookup by
// kind finds just its own, also after every fourth object is destroyed.
struct Tagged {
  virtual ~Tagged() = default;
};
struct Shape : Component {};
struct Round : Shape {};
template <int N>
struct Kind : std::conditional_t<N % 3 == 0, Round, Shape>, Tagged {};

// N is the run 0, 1, 2 and so on, so objects[n] holds exactly one component, of type Kind<n>. The
// checks below rely on that match of index and kind.
template <int... N>
void ExpectEachKindOnce(std::integer_sequence<int, N...>) {
  Context ctx;
  std::vector<GameObject*> objects;
  ((objects.push_back(&ctx.scene().create("k")), objects.back()->add_component<Kind<N>>()), ...);
  // kept tells which numbers should still exist. It is a plain function pointer, so only lambdas
  // without captures can be passed.
  auto expect = [&](bool (*kept)(int)) {
    // The condition comes before the access because the pointers of destroyed objects stay in the
    // list and must not be followed.
    const Component* found[] = {(kept(N) ? objects[N]->get_component<Kind<N>>() : nullptr)...};
    for (int n : {N...})
      if (kept(n)) EXPECT_EQ(found[n], objects[n]->components()[0].get()) << n;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what was remembered
      std::vector<Shape*> shapes;
      std::vector<Round*> rounds;
      std::vector<Tagged*> tagged;
      ctx.scene().find_objects_of_type(shapes);
      ctx.scene().find_objects_of_type(rounds);
      // All objects were made without a parent, so the roots are the whole scene. Each call adds
      // to the same vector, which is why its size can be compared with the number of shapes.
      for (GameObject* o : ctx.scene().roots()) o->get_components(tagged);
      EXPECT_EQ(shapes.size(), static_cast<std::size_t>((kept(N) + ...)));
      // For 0 to 99 there are 34 multiples of three among 100 shapes. Once the numbers with n % 4
      // == 1 are gone, 75 shapes remain, and 26 rounds, as 9, 21 and so on up to 93 took 8 with
      // them.
      EXPECT_EQ(rounds.size(), static_cast<std::size_t>(((kept(N) && N % 3 == 0) + ...)));
      EXPECT_EQ(tagged.size(), shapes.size());
      for (Shape* s : shapes) EXPECT_FALSE(s->game_object().is_destroyed());
      // A kind that no object has must give null, on the repeated pass as well.
      EXPECT_EQ(ctx.scene().find_object_of_type<Probe>(true), nullptr);
    }
  };
  expect([](int) { return true; });
  for (int n : {N...})
    if (n % 4 == 1) ctx.scene().destroy(*objects[n]);
  // Lets the destruction finish before the lookups are asked again.
  ctx.frame(kFrame);
  expect([](int n) { return n % 4 != 1; });
}

TEST(Scene, LookupsByKindHoldOverManyKinds) { ExpectEachKindOnce(std::make_integer_sequence<int, 100>{}); }

// The first of a kind is asked for again and again between changes; each change that can give
// another answer must give it.
TEST(Scene, FirstOfAKindFollowsWakesSleepsAndDestruction) {
  Journal j;
  Context ctx, other;
  auto first = [&] { return ctx.scene().find_object_of_type<Probe>(); };
  auto any = [&] { return ctx.scene().find_object_of_type<Probe>(true); };
  // Asked while the scene is empty, so an answer of "none" must not outlive the first probe that
  // is awake.
  EXPECT_EQ(first(), nullptr);
  auto& a = ctx.scene().create("a");
  // Asleep before its probe is added: the lookup for active ones still finds nothing, while the
  // one that includes inactive ones finds it.
  a.set_active(false);
  Probe& pa = a.add_component<Probe>(j, "a");
  EXPECT_EQ(first(), nullptr);
  EXPECT_EQ(any(), &pa);
  auto& b = ctx.scene().create("b");
  Probe& pb = b.add_component<Probe>(j, "b");
  EXPECT_EQ(first(), &pb);
  EXPECT_EQ(other.scene().find_object_of_type<Probe>(true), nullptr);  // another scene, its own answer
  a.set_active(true);  // made earlier: it comes first once awake
  EXPECT_EQ(first(), &pa);
  a.set_active(false);
  EXPECT_EQ(first(), &pb);
  auto& c = ctx.scene().create("c");
  Probe& pc = c.add_component<Probe>(j, "c");  // made later: b stays first
  EXPECT_EQ(first(), &pb);
  ctx.scene().destroy(b);
  ctx.frame(kFrame);
  EXPECT_EQ(first(), &pc);
  // With b gone, c is the first one awake, but a was made earlier and is still there asleep, so
  // the two lookups differ.
  EXPECT_EQ(any(), &pa);
  ctx.scene().destroy(a);
  ctx.frame(kFrame);
  EXPECT_EQ(any(), &pc);
}

TEST(Scene, StateHashFollowsTransformsAndActivation) {
  auto build = [](Context& ctx, float x) {
    ctx.scene().create("a").transform().set_position({x, 0, 0});
    return ctx.scene().state_hash();
  };
  Context c1, c2, c3;
  // Two separate contexts with the same content must agree, so the hash cannot depend on addresses
  // or on which context it is.
  EXPECT_EQ(build(c1, 1), build(c2, 1));
  EXPECT_NE(build(c3, 1.0001f), c1.scene().state_hash());
  // The hashes of c1 and c2 were equal up to here, so the active flag alone has to make the
  // difference.
  c1.scene().roots()[0]->set_active(false);
  EXPECT_NE(c1.scene().state_hash(), c2.scene().state_hash());
}

}  // namespace
