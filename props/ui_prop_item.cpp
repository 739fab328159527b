#include "props/ui_prop_item.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/sprite.h"
#include "props/prop_templates.h"

void PropRing::draw(engine::Painter& painter) {
  if (fill <= 0) return;
  const engine::Affine2 m = painter.world_map() * engine::world_matrix(transform());
  // Local space is y up; the picture's top row goes to the top edge. The ring starts at the top.
  painter.filled(picture, m, {-size.x / 2, size.y / 2, size.x, -size.y}, color, engine::FillMethod::Radial360,
                 std::clamp(fill, 0.0f, 1.0f), 0, true);
}

void UIPropItem::SetKind(VirusPropEnum kind) {
  kind_ = kind;
  if (icon) icon->picture = engine::Picture(PropPicture(kind));
}

void UIPropItem::SetFill(float fill) {
  if (ring) ring->fill = fill;
}

float UIPropItem::Fill() const { return ring ? ring->fill : 0; }
