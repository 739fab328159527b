/*
 * Puts one of nine weapon slots on the ship and sets its two base rates, always re-reading the
 * save to end a try-out.
 */
#include "viceweapon/vice_weapon_choice.h"

#include "flow/virus_game_mrg.h"
#include "player/virus_player.h"
#include "save/player_data_manager.h"

namespace viceweapon {

namespace {
constexpr int kSlots = 9;

void Mount(int slot) {
  // The flow controller comes first; the ship is set directly only without one, and with neither
  // the call does nothing.
  if (VirusGameMrg::instance)
    VirusGameMrg::instance->setZb(slot);
  else if (VirusPlayer::instance)
    VirusPlayer::instance->InitiViceWeapon(slot);
}

void Rates(float interval, float charge) {
  if (!VirusPlayer::instance) return;
  VirusPlayer::instance->jisuanshesu = interval;
  VirusPlayer::instance->jisuanshesu2 = charge;
}
}  // namespace

int SelectedSlot(const PlayerSave& record) {
  // A saved 8 stays 8; -1 or 9 becomes 0.
  return record.currFuwuqi >= 0 && record.currFuwuqi < kSlots ? record.currFuwuqi : 0;
}

void MountSelectedWeapon() { Mount(SelectedSlot(PlayerDataManager::Instance().Data)); }

void TryOutRates(bool on) {
  if (on)
    Rates(kTryOutInterval, kTryOutCharge);
  else
    Rates(kNormalInterval, kNormalCharge);
}

void StartTryOut(int slot) {
  TryOutRates(true);
  Mount(slot);
}

void EndTryOut() {
  TryOutRates(false);
  MountSelectedWeapon();
}

}  // namespace viceweapon
