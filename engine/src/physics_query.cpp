// Overlap queries and ray casts. Each one first places the bodies where their objects are
// now, so a query made right after moving something in code sees the move.
//
// Box2D reports hits in tree order; "first" is chosen here, by collider creation order
// (overlaps) or by distance and then creation order (rays), so results are reproducible.
#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "physics_world.h"

namespace engine {

namespace {

bool accepts(const Collider& collider, std::uint32_t mask) {
  const GameObject& object = collider.game_object();
  if (!(mask & layer_mask(object.layer()))) return false;
  return !object.is_destroyed() && object.active_in_hierarchy() && collider.is_active_and_enabled();
}

// Collects the fixtures whose broad-phase boxes meet an area, for an exact test after.
class AreaQuery final : public b2QueryCallback {
 public:
  explicit AreaQuery(std::uint32_t mask) : mask_(mask) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (accepts(*collider_of(fixture), mask_)) found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;

 private:
  std::uint32_t mask_;
};

// Clipping keeps every hit up to the nearest so far (the tie between equally near ones is
// broken after); without it, every hit along the whole ray.
class RayHits final : public b2RayCastCallback {
 public:
  RayHits(std::uint32_t mask, bool clip) : mask_(mask), clip_(clip) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider* collider = collider_of(fixture);
    if (!accepts(*collider, mask_)) return -1;  // ignore it, go on
    hits.push_back({collider, from_b2(point), from_b2(normal), 0, fraction});
    return clip_ ? fraction : 1;  // clipped, farther shapes cannot win; equally near ones are still reported
  }
  std::vector<RayHit> hits;

 private:
  std::uint32_t mask_;
  bool clip_;
};

b2AABB box_around(Vec2 center, float half) {
  b2AABB box;
  box.lowerBound = {center.x - half, center.y - half};
  box.upperBound = {center.x + half, center.y + half};
  return box;
}

// Rays longer than this are cut to it (an infinite distance means "across the world").
constexpr float kMaxRayDistance = 1.0e4f;

}  // namespace

Collider* Physics::overlap_point(Vec2 point, std::uint32_t mask) {
  sync_colliders();
  AreaQuery query(mask);
  world_->box2d.QueryAABB(&query, box_around(point, 1e-4f));
  Collider* first = nullptr;
  for (b2Fixture* fixture : query.found) {
    Collider* c = collider_of(fixture);
    if ((!first || c->serial_ < first->serial_) && fixture->TestPoint(to_b2(point))) first = c;
  }
  return first;
}

Collider* Physics::overlap_circle(Vec2 center, float radius, std::uint32_t mask) {
  std::vector<Collider*> hits;
  overlap_circle_all(center, radius, mask, hits);
  return hits.empty() ? nullptr : hits.front();
}

std::size_t Physics::overlap_circle_all(Vec2 center, float radius, std::uint32_t mask,
                                        std::vector<Collider*>& out) {
  out.clear();
  sync_colliders();
  radius = std::max(radius, 0.0f);
  AreaQuery query(mask);
  world_->box2d.QueryAABB(&query, box_around(center, radius));
  b2CircleShape probe;
  probe.m_radius = radius;
  b2Transform at(to_b2(center), b2Rot(0));
  for (b2Fixture* fixture : query.found)
    if (b2TestOverlap(&probe, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform()))
      out.push_back(collider_of(fixture));
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->serial_ < b->serial_; });
  return out.size();
}

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
  Vec2 dir = direction.normalized();
  if (dir == Vec2{} || !(distance >= 0)) return std::nullopt;
  distance = std::min(distance, kMaxRayDistance);
  // Box2D does not report a shape the ray starts in; such a shape is the nearest hit.
  if (Collider* inside = overlap_point(origin, mask)) return RayHit{inside, origin, -dir, 0, 0};
  if (distance == 0) return std::nullopt;

  RayHits ray(mask, true);
  world_->box2d.RayCast(&ray, to_b2(origin), to_b2(origin + dir * distance));
  if (ray.hits.empty()) return std::nullopt;
  RayHit best = *std::min_element(ray.hits.begin(), ray.hits.end(), [](const RayHit& x, const RayHit& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->serial_ < y.collider->serial_;
  });
  best.distance = best.fraction * distance;
  return best;
}

std::size_t Physics::raycast_all(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                                 std::vector<RayHit>& out) {
  out.clear();
  Vec2 dir = direction.normalized();
  if (dir == Vec2{} || !(distance >= 0)) return 0;
  distance = std::min(distance, kMaxRayDistance);
  sync_colliders();
  // Box2D does not report the shapes the ray starts in: they are found by a point test.
  AreaQuery inside(mask);
  world_->box2d.QueryAABB(&inside, box_around(origin, 1e-4f));
  for (b2Fixture* fixture : inside.found)
    if (fixture->TestPoint(to_b2(origin))) out.push_back({collider_of(fixture), origin, -dir, 0, 0});
  if (distance > 0) {
    RayHits ray(mask, false);
    world_->box2d.RayCast(&ray, to_b2(origin), to_b2(origin + dir * distance));
    for (RayHit& hit : ray.hits) {
      const bool seen =
          std::any_of(out.begin(), out.end(), [&](const RayHit& h) { return h.collider == hit.collider; });
      if (!seen) out.push_back(hit);
    }
  }
  std::sort(out.begin(), out.end(), [](const RayHit& x, const RayHit& y) {
    return x.fraction != y.fraction ? x.fraction < y.fraction : x.collider->serial_ < y.collider->serial_;
  });
  for (RayHit& hit : out) hit.distance = hit.fraction * distance;
  return out.size();
}

}  // namespace engine
