/*
 * Builds a new player's record with suijiFeiji drawn as 5, 6 or 7.
 */
#include "save/player_save.h"

#include "engine/random.h"

PlayerSave::PlayerSave(engine::Random& random) : suijiFeiji(random.range(kSuijiFeijiMin, kSuijiFeijiEnd)) {}
