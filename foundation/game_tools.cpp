#include "foundation/game_tools.h"

#include "engine/clock.h"
#include "engine/context.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "foundation/game_context.h"

GameTools& GameTools::instances() {
  if (!gt) {
    gt = std::make_unique<GameTools>();
    static const bool registered = [] {
      RegisterGameReset([] { gt.reset(); });
      return true;
    }();
    (void)registered;
  }
  return *gt;
}

bool GameTools::fangduodian() {
  engine::DateTime now = GameContext().clock().now();
  bool allowed = true;
  double lock_seconds = 2.0;
  if (shangci) {
    std::optional<engine::DateTime> until = engine::parse_date_time(*shangci);
    // An unreadable lock (it is only ever written here) counts as expired.
    allowed = !until || now > *until;
    lock_seconds = allowed ? 1.2 : 1.0;
  }
  // Whole seconds only: a lock can end up to a second earlier than its nominal length.
  shangci = engine::format_date_time(now.add_seconds(lock_seconds).truncated_to_second());
  return allowed;
}

int GameTools::getRands(int max) { return GameContext().random().range(0, max); }

int GameTools::getRands(int start, int max) { return GameContext().random().range(start, max); }

void GameTools::clearZiji(engine::GameObject& parent) {
  // Destruction is deferred, so the walk from the front sees every child.
  for (std::size_t i = 0; i < parent.child_count(); ++i) parent.scene().destroy(*parent.child(i));
}
