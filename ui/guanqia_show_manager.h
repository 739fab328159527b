// The level map of the title: previous, current and next level as tiles, the boss levels
// (every fifth) marked; after a cleared level the tiles slide one place to the left.
#pragma once

#include <array>
#include <vector>

#include "foundation/mono.h"

namespace engine {
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

class GuanqiaShowManager final : public Mono {
 public:
  static inline GuanqiaShowManager* instance = nullptr;
  static constexpr float kStep = 190;  // anchor spacing

  struct Tile {
    engine::GameObject* root = nullptr;
    engine::UiImage* bg = nullptr;
    engine::UiText* label = nullptr;
    engine::GameObject* kulou = nullptr;
  };
  std::vector<Tile> showList;           // the tiles shown, oldest first
  engine::GameObject* fulei = nullptr;  // tile parent
  engine::GameObject* dian = nullptr;   // shown from level 2 on
  bool isShua = true;
  int dianji = 1;

  void nextGuanqia();
  // Level of each shown tile, oldest first (for tests).
  std::vector<int> Levels() const;

 protected:
  void on_create() override { instance = this; }
  void on_destroy() override;
  void on_start() override;
  void on_frame() override;

 private:
  Tile MakeTile(int anchor, int level);
  void Label(Tile& tile, int level, bool current);
  static float AnchorX(int anchor) { return (anchor - 2) * kStep; }
  std::vector<int> levels_;
};
