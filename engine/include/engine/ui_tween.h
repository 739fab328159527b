// Tween shortcuts for the interface and pictures: anchored position and alpha. Each targets
// its component's object, so it stops silently when that object goes.
#pragma once

#include "engine/tween.h"

namespace engine {

class RectTransform;
class UiGroup;
class UiGraphic;
class Sprite;
class WorldText;

Tween tween_anchored_position(RectTransform& rect, Vec2 end, float duration);
Tween tween_anchored_x(RectTransform& rect, float end, float duration);
Tween tween_anchored_y(RectTransform& rect, float end, float duration);
Tween tween_size(RectTransform& rect, Vec2 end_size_delta, float duration);

Tween tween_alpha(UiGroup& group, float end, float duration);
Tween tween_alpha(UiGraphic& graphic, float end, float duration);  // images and texts
Tween tween_alpha(Sprite& sprite, float end, float duration);
Tween tween_alpha(WorldText& text, float end, float duration);
Tween tween_color(UiGraphic& graphic, Color end, float duration);
Tween tween_color(Sprite& sprite, Color end, float duration);

}  // namespace engine
