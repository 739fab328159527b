/*
 * Keeps the handbook entries in the save record in step with the kinds met, and decides and pays
 * their diamond rewards. SyncTujian must have run before entries are looked up by id, since it
 * makes each added slot's position equal its id. The functions change only the record passed in;
 * saving is left to the caller.
 */
#include "meta/tujian_data.h"

#include <algorithm>
#include <string>

#include "enemy/virus_tool.h"

namespace {

// The kind whose handbook page is `id` (null: none).
const splitfire::VirusKindRow* KindOf(int id, const std::vector<std::string>& met) {
  // Names the kind table does not know are skipped, and the first met kind with this id wins.
  for (const std::string& name : met)
    if (const auto* row = splitfire::VirusTool::FindVirusKind(name); row && row->handbookId == id) return row;
  return nullptr;
}

BingduBean Placeholder(int id) {
  BingduBean b;
  b.id = id;
  b.bingduName = std::string("?");
  return b;
}

// Builds a whole new entry with its kill count at zero, so it may only replace a slot that is
// still locked.
BingduBean Discovered(const splitfire::VirusKindRow& row) {
  BingduBean b;
  b.id = row.handbookId;
  b.bingduName = std::string(row.handbookName);
  b.texing = std::string(row.handbookText);
  b.isjiesuo = true;
  b.zhuanshi = 10;
  b.max = 1;
  b.curr = 0;
  return b;
}

}  // namespace

bool SyncTujian(PlayerSave& r) {
  auto& list = r.bingduMsgList;
  // A full copy, compared at the end to tell the caller whether anything needs saving.
  const auto before = list;
  // The current size is the next free id: a list of 5 gains ids 5 to 16. A longer list is not cut.
  while (static_cast<int>(list.size()) < kTujianSlots)
    list.push_back(Placeholder(static_cast<int>(list.size())));
  for (int id = 0; id < kTujianSlots; ++id) {
    BingduBean& slot = list[static_cast<std::size_t>(id)];
    // Unlocked slots are left alone, which keeps their kills and claim state.
    if (slot.isjiesuo) continue;
    if (const auto* row = KindOf(id, r.bingduList)) slot = Discovered(*row);
  }
  return list != before;
}

// The first reward comes at the kill target; each later one takes a further `maxYijq` kills,
// so tapping the button again cannot print diamonds.
bool TujianClaimable(const BingduBean& b) {
  if (!b.isjiesuo) return false;
  return b.isLingqu ? b.curr >= b.maxYijq : b.curr >= b.max;
}

int TujianPay(PlayerSave& r, int id) {
  if (id < 0 || id >= static_cast<int>(r.bingduMsgList.size())) return 0;
  BingduBean& b = r.bingduMsgList[static_cast<std::size_t>(id)];
  if (!TujianClaimable(b)) return 0;
  int paid = b.chushijiangli;
  // The first claim leaves the kill count as it is; later ones use up maxYijq kills and keep the
  // rest. With maxYijq at 50, a count of 60 drops to 10.
  if (b.isLingqu) {
    paid = b.zhuanshi;
    b.curr -= b.maxYijq;
  }
  b.isLingqu = true;
  r.zhuanshi += paid;
  return paid;
}
