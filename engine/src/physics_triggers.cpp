// The physics step and the trigger calls.
//
// Touching pairs are found during the step and the calls go out after it, when handlers may
// destroy, deactivate or spawn as they like. Pairs are kept sorted by the creation order of
// their colliders, so the calls come in the same order on every run. A collider that leaves
// (its object deactivated or destroyed, or the collider disabled) ends its pairs at once and
// the side still there hears the exit. Each side keeps a "heard" flag, so nobody hears an
// exit or a stay for a pair whose enter it never heard.
//
// Enter and stay go out only while both colliders still have the bodies the step saw (their
// "attachments"). Pointers stay valid: a collider that leaves ends its pairs at once, and the
// step's own list of changes lives only through the step, while nothing is freed (objects
// are freed at the end of a frame).
#include <algorithm>

#include "engine/log.h"
#include "engine/object.h"
#include "physics_world.h"

namespace engine {

namespace {

bool pair_less(const TouchingPair& x, const TouchingPair& y) {
  return x.serial_a != y.serial_a ? x.serial_a < y.serial_a : x.serial_b < y.serial_b;
}

}  // namespace

// An object asked to be destroyed keeps its body until its components hear of it, but takes
// no part in contacts from that moment.
bool Physics::present(const GameObject& object) {
  return !object.is_destroyed() && object.active_in_hierarchy();
}

bool Physics::still_attached(const Collider& c, std::uint64_t attachment) {
  return attachment != 0 && c.attachment_ == attachment;
}

// Every component of the receiver hears the call, each checked just before it: an earlier
// handler may have deactivated or destroyed either object. Indexing (not iterators) survives
// components added meanwhile; those are left out of this call.
template <class StillValid>
void Physics::notify_object(GameObject& receiver, Collider& other, Trigger kind,
                            const StillValid& still_valid) {
  const auto& components = receiver.components();
  std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    if (!present(receiver) || !still_valid()) return;
    Component& c = *components[i];
    if (c.destroyed_ || !c.is_active_and_enabled()) continue;
    switch (kind) {
      case Trigger::Enter:
        c.on_trigger_enter(other);
        break;
      case Trigger::Stay:
        c.on_trigger_stay(other);
        break;
      case Trigger::Exit:
        c.on_trigger_exit(other);
        break;
    }
  }
}

TouchingPair* Physics::find_touching(const TouchingPair& pair) {
  auto& touching = world_->touching;
  auto it = std::lower_bound(touching.begin(), touching.end(), pair, pair_less);
  if (it == touching.end() || it->serial_a != pair.serial_a || it->serial_b != pair.serial_b) return nullptr;
  if (it->attachment_a != pair.attachment_a || it->attachment_b != pair.attachment_b) return nullptr;
  return &*it;
}

void Physics::deliver(TriggerEvent& event, bool to_a) {
  bool& done = to_a ? event.done_a : event.done_b;
  if (done) return;
  done = true;
  const TouchingPair& pair = event.pair;
  Collider& self = to_a ? *pair.a : *pair.b;
  Collider& other = to_a ? *pair.b : *pair.a;
  if (event.kind == Trigger::Exit) {
    // The pair has ended in the world; either collider may have left since, the exit holds.
    deliver_exit(self, other, to_a ? pair.heard_a : pair.heard_b);
    return;
  }
  std::uint64_t self_attachment = to_a ? pair.attachment_a : pair.attachment_b;
  std::uint64_t other_attachment = to_a ? pair.attachment_b : pair.attachment_a;
  auto both_here = [&] {
    return still_attached(self, self_attachment) && still_attached(other, other_attachment) &&
           present(other.game_object());
  };
  if (!both_here() || !present(self.game_object())) return;
  TouchingPair* current = find_touching(pair);
  if (!current) return;
  bool& heard = to_a ? current->heard_a : current->heard_b;
  if (event.kind == Trigger::Stay && !heard) return;
  heard = true;  // before the call: a handler that ends the pair makes the exit due
  notify_object(self.game_object(), other, event.kind, both_here);
}

void Physics::deliver_exit(Collider& receiver, Collider& other, bool heard) {
  if (heard) notify_object(receiver.game_object(), other, Trigger::Exit, [] { return true; });
}

// The pairs of a collider that leaves end now. Exits of this step still waiting for their
// turn go out now too: later, a receiver that left would no longer be told apart from one
// that came back.
void Physics::end_pairs(Collider& leaving, std::uint64_t attachment, bool notify) {
  auto& touching = world_->touching;
  auto kept = std::stable_partition(touching.begin(), touching.end(), [&](const TouchingPair& p) {
    return p.attachment_a != attachment && p.attachment_b != attachment;
  });
  std::vector<TouchingPair> ended(kept, touching.end());
  touching.erase(kept, touching.end());

  if (notify) {
    for (const TouchingPair& pair : ended) {
      bool leaving_is_a = pair.attachment_a == attachment;
      Collider& other = leaving_is_a ? *pair.b : *pair.a;
      deliver_exit(other, leaving, leaving_is_a ? pair.heard_b : pair.heard_a);
      // Reaches anyone only when the collider alone was disabled: a deactivated or destroyed
      // object is not present.
      deliver_exit(leaving, other, leaving_is_a ? pair.heard_a : pair.heard_b);
    }
  }
  if (std::vector<TriggerEvent>* events = world_->in_flight) {
    for (std::size_t i = 0; i < events->size(); ++i) {
      TriggerEvent& e = (*events)[i];
      if (e.kind != Trigger::Exit || (e.pair.attachment_a != attachment && e.pair.attachment_b != attachment))
        continue;
      if (!notify) e.done_a = e.done_b = true;
      deliver(e, true);
      deliver(e, false);
    }
  }
}

void Physics::step(float dt) {
  World& w = *world_;
  if (w.in_flight) {
    log_error("Physics::step called from a trigger handler; ignored");
    return;
  }
  for (RigidBody* body : w.bodies) {
    Vec2 v = body->velocity_;
    if (v.x == 0 && v.y == 0) continue;
    Transform& t = body->transform();
    t.set_position(t.position() + Vec3(v * dt));
  }
  sync_colliders();
  // dt = 0: find new pairs and update which touch, move nothing (positions are ours).
  w.box2d.Step(0.0f, 1, 1);

  std::vector<TouchingPair>& now = w.scratch;
  now.clear();
  for (b2Contact* c = w.box2d.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider* a = collider_of(c->GetFixtureA());
    Collider* b = collider_of(c->GetFixtureB());
    if (!present(a->game_object()) || !present(b->game_object())) continue;
    if (b->serial_ < a->serial_) std::swap(a, b);
    now.push_back({a, b, a->serial_, b->serial_, a->attachment_, b->attachment_});
  }
  std::sort(now.begin(), now.end(), pair_less);

  std::vector<TriggerEvent> events;
  events.reserve(now.size() + w.touching.size());
  auto before = w.touching.begin();
  for (auto after = now.begin(); before != w.touching.end() || after != now.end();) {
    if (after == now.end() || (before != w.touching.end() && pair_less(*before, *after))) {
      events.push_back({Trigger::Exit, *before++});
    } else if (before == w.touching.end() || pair_less(*after, *before)) {
      events.push_back({Trigger::Enter, *after++});
    } else {
      after->heard_a = before->heard_a;
      after->heard_b = before->heard_b;
      events.push_back({Trigger::Stay, *after++});
      ++before;
    }
  }
  std::swap(w.touching, w.scratch);

  w.in_flight = &events;
  for (TriggerEvent& e : events) {
    deliver(e, true);
    deliver(e, false);
  }
  w.in_flight = nullptr;
}

}  // namespace engine
