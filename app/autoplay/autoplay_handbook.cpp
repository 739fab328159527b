/*
 * Walks the handbook one button per look, deepest open window first: a kind's page, then the list,
 * then the side menu. Next reads the screen and the flags, and Pressed advances those flags only
 * after a real tap, so an unsettled button is simply proposed again.
 */
#include "app/autoplay/autoplay_handbook.h"

#include <utility>

#include "app/autoplay/autoplay_side_menu.h"

namespace splitfire::autoplay {

void HandbookVisit::NewTitleVisit() {
  // The count runs 0, 1, 2, 1, so visits one, three and five start a look. The reset below wipes
  // the per-visit flags, and looked_ is carried across it.
  if (title_visits_++ % kVisitsBetweenLooks != 0) return;
  auto looked = std::move(looked_);
  *this = HandbookVisit{};
  looked_ = std::move(looked);
  title_visits_ = 1;
}

const SeenButton* HandbookVisit::Next(const Sight& sight) {
  if (const SeenButton* page = sight.button(Role::HandbookClose, 2)) {
    // The claim is only pressable while the kind has a reward waiting.
    if (const SeenButton* claim = sight.button(Role::HandbookClaim)) return claim;
    return page;
  }
  if (sight.button(Role::HandbookClose, 1)) return InList(sight);
  return SideMenuTrip(sight, Role::OpenHandbook, closed_list_, done_);
}

const SeenButton* HandbookVisit::InList(const Sight& sight) {
  // Kept for Pressed, which gets only a slot; the same slot on the other page is another cell.
  page_ = sight.handbook_page;
  if (!done_) {
    // opened_ stops a full cell from being reopened endlessly within one visit.
    for (const SeenButton& b : sight.buttons)
      if (b.role == Role::HandbookCell && b.hinted && !opened_.count({page_, b.slot}) &&
          (b.full || !looked_.count({page_, b.slot})))
        return &b;
    if (!turned_ && page_ == 1)
      if (const SeenButton* next = sight.button(Role::HandbookNextPage)) return next;
    if (!came_back_ && page_ == 2)
      if (const SeenButton* prev = sight.button(Role::HandbookPrevPage)) return prev;
  }
  return sight.button(Role::HandbookClose, 1);
}

void HandbookVisit::Pressed(const SeenButton& button) {
  switch (button.role) {
    case Role::HandbookCell:
      opened_.insert({page_, button.slot});
      looked_.insert({page_, button.slot});
      break;
    case Role::HandbookNextPage:
      turned_ = true;
      break;
    case Role::HandbookPrevPage:
      came_back_ = true;
      break;
    case Role::HandbookClose:
      if (button.slot == 1) closed_list_ = true;
      break;
    default:
      break;
  }
}

}  // namespace splitfire::autoplay
