/*
 * Moves the tutorial through its steps by setting saved flags, and shows or hides the pointers to
 * match. The step functions are static and touch only the flags, so they work without a manager
 * object; on_frame carries the result to the screen. For the first two steps one flag records that
 * the step was started and another that its pointer is showing.
 */
#include "meta/yindao_manager.h"

#include "engine/object.h"
#include "save/yindao_data_manager.h"

namespace {

YindaoData& Flags() { return YindaoDataManager::Instance().Data; }
void Save() { YindaoDataManager::Instance().SaveData(); }

// Runs every frame for each pointer, so it calls set_active only when the state really differs. An
// unset pointer is skipped.
void Show(engine::GameObject* o, bool on) {
  if (o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void YindaoManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

// A step interrupted by quitting is not shown again on the next launch.
void YindaoManager::on_start() {
  YindaoData& f = Flags();
  // The started flags stay set, so hiding the pointer does not let the step begin again.
  if (f.isWanchengHlYindao) f.isOpenHuoliYindao = false;
  if (f.isWanchengHlYindao2) f.isOpenHuoliYindao2 = false;
  f.isWanchengShiyongYd = false;
  Save();
}

void YindaoManager::on_frame() {
  const YindaoData& f = Flags();
  Show(yindao, f.isOpenHuoliYindao);
  Show(yindao2, f.isOpenHuoliYindao2);
  Show(yindao3, f.isWanchengShiyongYd);
  Show(shiyongShouzhi, !f.isClickShiyong);
}

void YindaoManager::OnMenuSlidIn(bool affordable) {
  YindaoData& f = Flags();
  // When the coins do not suffice nothing is recorded, so a later arrival at the menu can still
  // start the step.
  if (!affordable || f.isWanchengHlYindao) return;
  f.isWanchengHlYindao = true;
  f.isOpenHuoliYindao = true;
  Save();
}

void YindaoManager::OnUpgradePanelOpened() {
  YindaoData& f = Flags();
  // Kept for comparison, because the panel can be opened many times and only a real change is
  // worth a save.
  const YindaoData before = f;
  f.isOpenHuoliYindao = false;
  if (!f.isWanchengHlYindao2) {
    f.isWanchengHlYindao2 = true;
    f.isOpenHuoliYindao2 = true;
  }
  if (!(f == before)) Save();
}

// Step 2's pointer must be showing for the press to count. Clearing it here makes further presses
// return false.
bool YindaoManager::OnFirePowerPressed() {
  YindaoData& f = Flags();
  if (!f.isOpenHuoliYindao2) return false;
  f.isOpenHuoliYindao2 = false;
  f.isWanchengShiyongYd = true;
  f.isClickShiyong = false;
  Save();
  return true;
}

void YindaoManager::OnTryOutPopup() {
  YindaoData& f = Flags();
  // Hides step 3's pointer but leaves isClickShiyong alone, so the hand on the button stays until
  // OnTryOutStarted.
  if (!f.isWanchengShiyongYd) return;
  f.isWanchengShiyongYd = false;
  Save();
}

void YindaoManager::OnTryOutStarted() {
  Flags().isClickShiyong = true;
  Save();
}

int YindaoManager::Step() {
  const YindaoData& f = Flags();
  if (f.isClickShiyong || f.isWanchengShiyongYd) return 3;
  // Starting step 2 does not clear step 1's flag, so the later step is tested first; with both set
  // the answer is 2.
  if (f.isWanchengHlYindao2) return 2;
  return f.isWanchengHlYindao ? 1 : 0;
}
