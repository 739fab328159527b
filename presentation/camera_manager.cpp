#include "presentation/camera_manager.h"

#include <cmath>
#include <numbers>

#include "engine/scene.h"

void CameraManager::on_create() { instance = this; }

void CameraManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

void CameraManager::on_frame() {
  if (player == 0) return;
  const engine::GameObject* target = game_object().scene().find(player);
  if (!target) return;
  const engine::Vec3 from = transform().position();
  const engine::Vec3 to = target->transform().position();
  const float dx = to.x - from.x, dy = to.y - from.y;
  // On top of its target there is no direction to face: keep the last one.
  if (dx == 0 && dy == 0) return;
  const float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
  transform().set_rotation(degrees - 90.0f);
}
