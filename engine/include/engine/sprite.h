// A picture in the playfield, placed by its object's transform.
#pragma once

#include "engine/render.h"

namespace engine {

class Sprite : public SceneDrawable {
 public:
  Picture picture;
  Vec2 size{1, 1};          // world units, before the object's scale
  Vec2 pivot{0.5f, 0.5f};   // 0,0 bottom-left .. 1,1 top-right
  Color color{1, 1, 1, 1};  // tint and alpha
  bool flip_x = false, flip_y = false;
  // The texture window: move x or y to scroll, widen past 1 to repeat (link lines).
  Rect uv{0, 0, 1, 1};
  bool sliced = false;  // nine-slice with the picture's borders (100 px per unit)

  Sprite() = default;
  Sprite(Picture p, Vec2 s) : picture(std::move(p)), size(s) {}

  // The size of the picture at 100 reference pixels per unit.
  void set_native_size(Context& context);
  void draw(Painter& painter) override;
};

// The map from an object's local space to world units.
Affine2 world_matrix(const Transform& transform);

}  // namespace engine
