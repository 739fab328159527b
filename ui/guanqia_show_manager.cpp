/*
 * Builds a row of level tiles around the current level and moves it on when a level is cleared.
 * The start places up to three tiles from the saved level; nextGuanqia adds one at the right,
 * slides the row and, once the slide is over, drops the tile that left and restyles the rest.
 * `showList` is the shared state, ordered left to right, and `isShua` asks the frame update for
 * one resizing pass.
 */
#include "ui/guanqia_show_manager.h"

#include <string>

#include "engine/context.h"
#include "engine/tween.h"
#include "engine/ui_elements.h"
#include "flow/virus_game_data_adapter.h"
#include "save/player_data_manager.h"
#include "ui/ui_kit.h"

void GuanqiaShowManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

GuanqiaShowManager::Tile GuanqiaShowManager::MakeTile(int anchor, int level) {
  Tile t;
  t.bg = &ui_kit::Image(*fulei, "Guanqia", "ui/tile", {0.5f, 0.5f}, {AnchorX(anchor), 0}, {100, 100});
  t.root = &t.bg->game_object();
  t.label = &ui_kit::Label(*t.root, "Wenzi", "", 48, {0.5f, 0.5f}, {0, 0}, {100, 70}, 3);
  t.label->wrap = false;
  // Every tile gets a skull, shown or hidden by Label, because a tile's number can change later.
  t.kulou = &ui_kit::Image(*t.root, "Kulou", "ui/skull", {0.5f, 1}, {0, 6}, {56, 56}).game_object();
  Label(t, level, anchor == 2);
  return t;
}

void GuanqiaShowManager::Label(Tile& tile, int level, bool current) {
  tile.label->text = std::to_string(level);
  tile.bg->picture = current ? "ui/tile_current" : "ui/tile";
  tile.label->style.outline_color = current ? engine::Color::hex(0x7A4A00) : engine::Color::hex(0x10142E);
  tile.kulou->set_active(level % 5 == 0);
}

void GuanqiaShowManager::on_start() {
  if (!fulei) return;
  const int c = PlayerDataManager::Instance().Data.currGuanqia;
  VirusGameDataAdapter::setLevel(c);
  // At level 1 there is no previous level, so the row starts with the current tile at anchor 2 and
  // has two tiles instead of three.
  if (dian) dian->set_active(c > 1);
  if (c > 1) showList.push_back(MakeTile(1, c - 1));
  showList.push_back(MakeTile(2, c));
  showList.push_back(MakeTile(3, c + 1));
}

std::vector<int> GuanqiaShowManager::Levels() const {
  std::vector<int> out;
  for (const Tile& t : showList) out.push_back(std::stoi(t.label->text));
  return out;
}

void GuanqiaShowManager::on_frame() {
  if (!isShua) return;
  for (std::size_t i = 0; i < showList.size(); ++i) {
    // The current tile is the second of three, but the first when level 1 leaves only two.
    bool big = showList.size() > 2 ? i == 1 : i == 0;
    showList[i].root->get_component<engine::RectTransform>()->set_size(big ? engine::Vec2{150, 150}
                                                                           : engine::Vec2{100, 100});
  }
  isShua = false;
}

void GuanqiaShowManager::nextGuanqia() {
  if (!fulei) return;
  // The saved level must already be the new one: the tile for c + 1 enters at anchor 4 and slides
  // to 3, which puts c in the middle.
  const int c = PlayerDataManager::Instance().Data.currGuanqia;
  if (dian) dian->set_active(true);
  showList.push_back(MakeTile(4, c + 1));
  // Drop what would slide past the left edge: at most previous, current, next and the new one.
  while (showList.size() > 4) {
    fulei->scene().destroy(*showList.front().root);
    showList.erase(showList.begin());
  }
  // With c = 4 and four tiles, the first anchor is 1 and the first level 2: tiles 2 to 5 slide to
  // anchors 0 to 3. With c = 2 and three tiles, levels 1 to 3 go to anchors 1 to 3.
  const int first_anchor = 5 - static_cast<int>(showList.size());
  const int first_level = c + 2 - static_cast<int>(showList.size());
  auto& tweens = context().tweens();
  for (std::size_t i = 0; i < showList.size(); ++i) {
    Tile& t = showList[i];
    t.label->text = std::to_string(first_level + static_cast<int>(i));
    auto* rt = t.root->get_component<engine::RectTransform>();
    tweens
        .to([rt] { return rt->anchored_position.x; }, [rt](float x) { rt->anchored_position.x = x; },
            AnchorX(first_anchor + static_cast<int>(i) - 1), 0.4f)
        .set_ease(engine::Ease::OutCubic)
        .set_target(t.root->id());
  }
  // Waits just past the 0.4 s slide. Only a front tile left of anchor 1 (x = -190) goes, with one
  // unit of tolerance, so a row that started at level 1 keeps its three tiles.
  tweens.delayed_call(0.42f, [this, c] {
    if (!showList.empty() &&
        showList.front().root->get_component<engine::RectTransform>()->anchored_position.x < AnchorX(1) - 1) {
      fulei->scene().destroy(*showList.front().root);
      showList.erase(showList.begin());
    }
    for (std::size_t i = 0; i < showList.size(); ++i) {
      int level = std::stoi(showList[i].label->text);
      Label(showList[i], level, level == c);
    }
    isShua = true;
  });
  ++dianji;
}
