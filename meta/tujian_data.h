// The handbook's entries in the save record: seventeen slots by handbook id, "?" until the
// kind has been met. The kinds met are the record's `bingduList`; a slot whose kind is there
// but which still holds the placeholder is filled in when the handbook looks at it, so the
// handbook agrees with the list whoever recorded it.
#pragma once

#include "save/player_save.h"

inline constexpr int kTujianSlots = 17;

// Grows the list to its seventeen slots and fills in the slots of kinds met; true when it
// changed the record (which then wants saving).
bool SyncTujian(PlayerSave& r);
// The claim button's condition: a met entry's kills reach its target (`max` before the first
// claim, `maxYijq` after it).
bool TujianClaimable(const BingduBean& b);
// Pays slot `id` (the first reward, or a later one for a further `maxYijq` kills) and returns
// the diamonds paid: 0 when the entry is not claimable.
int TujianPay(PlayerSave& r, int id);
