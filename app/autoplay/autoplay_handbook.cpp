#include "app/autoplay/autoplay_handbook.h"

namespace splitfire::autoplay {

const SeenButton* HandbookVisit::Next(const Sight& sight) {
  if (const SeenButton* page = sight.button(Role::HandbookClose, 2)) return page;
  if (const SeenButton* list = sight.button(Role::HandbookClose, 1)) {
    seen_list_ = true;
    return list;
  }
  if (done_) return nullptr;
  const SeenButton* entry = sight.button(Role::OpenHandbook);
  if (seen_list_) {
    if (entry) return sight.button(Role::MenuButton);  // put the drawer away
    done_ = true;
    return nullptr;
  }
  return entry ? entry : sight.button(Role::MenuButton);
}

}  // namespace splitfire::autoplay
