/*
 * Raises two sprites by a fixed step on every frame and can swap the picture on both. on_start
 * shows the first picture of the list, so the list has to be filled before then.
 */
#include "presentation/bg_move.h"

#include "engine/context.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/sprite.h"

void BgMove::on_create() { instance = this; }

void BgMove::on_destroy() {
  if (instance == this) instance = nullptr;
}

void BgMove::on_start() {
  if (!beijingList.empty()) Show(beijingList.front());
}

void BgMove::on_frame() {
  Step(beij1, mubiao1);
  Step(beij2, mubiao2);
  // Developer shortcut: H changes the background.
  if (context().input().key_down(engine::Key::H)) setRandBg();
}

void BgMove::Step(engine::Sprite* copy, float mubiao) {
  if (!copy) return;
  auto& t = copy->game_object().transform();
  const engine::Vec3 p = t.position();
  // The restart includes this frame's step, so the copy that jumps keeps pace with the other one.
  // With a speed of 0.01 and a restart height of -21, it lands at -20.99.
  if (p.y < mubiao)
    t.set_position({p.x, p.y + speed, 0});
  else
    t.set_position({chushizuobiao1.x, chushizuobiao1.y + speed, 0});
}

void BgMove::Show(const engine::Picture& picture) {
  if (beij1) beij1->picture = picture;
  if (beij2) beij2->picture = picture;
}

void BgMove::setRandBg() {
  if (beijingList.empty()) return;
  const int i = context().cosmetic_random().range(0, static_cast<int>(beijingList.size()));
  Show(beijingList[static_cast<std::size_t>(i)]);
}
