/*
 * Puts one picture of the list on this object's sprite, starting with the first.
 */
#include "presentation/virus_bg.h"

#include <string>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/sprite.h"

void VirusBg::on_create() {
  _spriteRenderer = game_object().get_component<engine::Sprite>();
  _count = static_cast<int>(_bgSprites.size());
}

void VirusBg::on_start() { Initi(0); }

void VirusBg::Initi(int index) {
  // Counted again because the list is public and may have changed since on_create; a refused index
  // leaves the current picture showing.
  _count = static_cast<int>(_bgSprites.size());
  if (index < 0 || index >= _count) {
    engine::log_warning("VirusBg.Initi: no picture " + std::to_string(index) + " (there are " +
                        std::to_string(_count) + ")");
    return;
  }
  if (_spriteRenderer) _spriteRenderer->picture = _bgSprites[static_cast<std::size_t>(index)];
}
